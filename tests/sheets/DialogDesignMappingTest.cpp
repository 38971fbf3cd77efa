// The detail dialogs' and the look-ups' mappings: in every design the boxes of the
// pairs and the position list written beside them agree entry by entry, and the
// pairs make the field list the routines are given, column by column in its order.
#include <gtest/gtest.h>

#include "formkit/BoxMapping.h"
#include "lookups/PersonSearch.h"
#include "sheets/CapitalDialog.h"
#include "sheets/EarlierRegistrationDialog.h"
#include "sheets/FarmHeadsDialog.h"
#include "sheets/LocationDialog.h"
#include "sheets/NamesDialog.h"
#include "sheets/RegisterHolderDialog.h"

using namespace tolva;

namespace {

struct Mapping {
    const char* what;
    ListedMapping mapping;
    // The field list as the routines have always been given it.
    const char* fields;
};

std::vector<Mapping> everyMapping() {
    return {
        {"vxd_Capital VxodCapit", CapitalDialog::Description().row, "idVidKap|idVidIzm|Summa"},
        {"vxd_DerReest VxodUL", RegisterHolderDialog::Description().row, "Name|NameP1|NameP2|NameP3|OsnRegNum"},
        {"vxd_GKFH VxodFl", FarmHeadsDialog::Description().row,
         "FamFl|NameFl|OtchFl|Txt1|InAdr|INN|Num1|IdDokFl|SerDok|NumDok|DtDok|NameOrg|KodOrg|KodOrg"},
        {"vxd_Mesto VxodFl", LocationDialog::Description().row,
         "num1|txt1|famfl|namefl|otchfl|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|indeks|IdRegion|"
         "idraion|idgorod|idnasp|idstreet|dom|korp|kvart|kodgorod|telefon|fax"},
        {"vxd_Mesto person part", LocationDialog::kPersonPart,
         "famfl|namefl|otchfl|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|indeks|IdRegion|idraion|idgorod|"
         "idnasp|idstreet|dom|korp|kvart|kodgorod|telefon|fax"},
        {"vxd_Mesto GSob", LocationDialog::kHeaderCopy, "idRegion|idRaion|idGorod|idNasP|idStreet|Dom|Korp|Kvart"},
        {"vxd_Name VxodName", NamesDialog::Description().row,
         "IdOpf|NameP|NameP1|NameP2|NameP3|NameC|NameF|NameN|idLangN|NameI|idLangI"},
        {"vxd_SvedDo VxodSved", EarlierRegistrationDialog::Description().row, "Num1|RegNum|DtReg|idRegOrg|INN|KPP"},
        {"FormSearchFL1 VxodFl", PersonSearch::kShownRow,
         "FamFl|NameFl|OtchFl|INN|IdDokFL|SerDok|NumDok|DtDok|NameOrg|KodOrg|Indeks|IdRegion|IdRaion|IdGorod|IdNasP|"
         "IdStreet|Dom|Korp|Kvart|IdOKSM|InAdr"},
        {"FormSearchFL1 address names", PersonSearch::kAddressNames, "region|raion|gorod|nasp|street"},
    };
}

}  // namespace

TEST(DialogDesignMapping, EveryMappingPairsEachBoxWithItsColumns) {
    const std::vector<Mapping> mappings = everyMapping();
    for (const Mapping& m : mappings) {
        SCOPED_TRACE(m.what);
        EXPECT_FALSE(m.mapping.pairs.empty());
        EXPECT_EQ(MappingMismatch(m.mapping.pairs, m.mapping.positionList()), QString());
        EXPECT_EQ(m.mapping.fieldList(), QString::fromUtf8(m.fields));
    }
    EXPECT_EQ(mappings.size(), 10u);
}

// The check itself finds what a miscounted design gets wrong.
TEST(DialogDesignMapping, AMiscountedMappingIsFound) {
    struct Case {
        BoxMapping pairs;
        const char* positions;
        const char* found;
    };
    const Case cases[] = {
        {{{0, {"Name", "NameP1", "NameP2", "NameP3"}}, {1, {"OsnRegNum"}}}, "0|0|0|0|1", ""},
        {{{0, {"Num1"}}, {1, {"RegNum"}}, {2, {"DtReg"}}, {4, {"idRegOrg"}}, {5, {"INN"}}, {6, {"KPP"}}},
         "0|-|2|4|-|6",
         ""},
        // "*" is a box the caller lacks.
        {{{-1, {"Indeks"}}, {2, {"Dom"}}}, "*|2", ""},
        // An entry dropped from the list: every later box would take the next column.
        {{{0, {"idVidKap"}}, {1, {"idVidIzm"}}, {4, {"Summa"}}}, "0|4",
         "the position list has 2 entries, the pairs 3"},
        {{{0, {"idVidKap"}}}, "0|1", "the position list has 2 entries, the pairs 1"},
        // A box over four columns counted three times.
        {{{0, {"Name", "NameP1", "NameP2", "NameP3"}}, {1, {"OsnRegNum"}}}, "0|0|0|1",
         "the position list has 4 entries, the pairs 5"},
        // The same length, a box out of its place.
        {{{0, {"Num1"}}, {2, {"DtReg"}}, {1, {"RegNum"}}}, "0|-|2",
         "entry 1: the position list says box 1, the pairs say box 2 (DtReg)"},
        {{{4, {}}}, "4", "box 4 has no column"},
        {{{4, {""}}}, "4", "box 4 has the column \"\""},
        {{{12, {"KodOrg|KodOrg"}}}, "12|12", "box 12 has the column \"KodOrg|KodOrg\""},
        {{{0, {"Num1"}}}, "70000", "the position list holds 70000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MappingMismatch(c.pairs, QString::fromUtf8(c.positions)), QString::fromUtf8(c.found)) << c.positions;
}
