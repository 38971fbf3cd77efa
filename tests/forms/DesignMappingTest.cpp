// The input forms' table mappings: in every design the boxes of the pairs, the
// position list the record mapping takes and the field list made of the pairs agree
// entry by entry, so that no box is paired with its neighbour's column.
#include <gtest/gtest.h>
#include <string>

#include "forms/AssociationChangeForm.h"
#include "forms/AssociationForm.h"
#include "forms/CessationForm.h"
#include "forms/ChangeForm.h"
#include "forms/CourtLiquidationForm.h"
#include "forms/CreationForm.h"
#include "forms/FarmHouseholdForm.h"
#include "forms/InvalidRecordsForm.h"
#include "forms/LiquidationForm.h"
#include "formkit/SaveCommand.h"
#include "formkit/BoxMapping.h"
#include "platform/VbString.h"

using namespace tolva;

namespace {

// What is wrong with a mapping beside its position list; "" when they agree.
std::string Disagreement(const BoxMapping& pairs, const char* positions) {
    return MappingMismatch(pairs, QString::fromUtf8(positions)).toStdString();
}

struct NamedDesign {
    const char* name;
    const FormDesign& (*design)();
};

const NamedDesign kDesigns[] = {
    {"AssociationChangeForm", AssociationChangeFormDesign}, {"AssociationForm", AssociationFormDesign},
    {"CessationForm", CessationFormDesign},                 {"ChangeForm", ChangeFormDesign},
    {"CourtLiquidationForm", CourtLiquidationFormDesign},   {"CreationForm", CreationFormDesign},
    {"FarmHouseholdForm", FarmHouseholdFormDesign},         {"InvalidRecordsForm", InvalidRecordsFormDesign},
    {"LiquidationForm", LiquidationFormDesign},
};

}  // namespace

TEST(FormDesignMapping, EveryTableOfEveryFormPairsEachBoxWithItsColumns) {
    int tables = 0;
    for (const NamedDesign& d : kDesigns) {
        for (const TableMapping& t : d.design().tables) {
            SCOPED_TRACE(std::string(d.name) + " " + t.table);
            ++tables;
            EXPECT_FALSE(t.write.empty());
            EXPECT_EQ(Disagreement(t.write, t.writePositions), "");
            // A load of its own has both its pairs and its list; else it reads by the write mapping.
            EXPECT_EQ(t.read.empty(), *t.readPositions == 0);
            if (!t.read.empty()) EXPECT_EQ(Disagreement(t.read, t.readPositions), "");
        }
    }
    EXPECT_EQ(tables, 17);
}

// Every form writes the header's state once, the state of a document saved for further
// editing, as the save's state routine gives it.
TEST(FormDesignMapping, EveryFormWritesTheSavedStateIntoTheHeader) {
    for (const NamedDesign& d : kDesigns) {
        SCOPED_TRACE(d.name);
        int written = 0;
        for (const TableMapping& t : d.design().tables) {
            if (QLatin1String(t.extraNames) != QLatin1String("IdSostReg")) continue;
            ++written;
            EXPECT_STREQ(t.table, "GSob");
            EXPECT_EQ(t.extraValues, SostRegCode());
            EXPECT_EQ(t.extraValues, QStringLiteral("100201"));
        }
        EXPECT_EQ(written, 1);
    }
}

// The check itself finds what a miscounted design gets wrong.
TEST(FormDesignMapping, AMiscountedMappingIsFound) {
    struct Case {
        BoxMapping pairs;
        const char* positions;
        std::string found;
    };
    const Case cases[] = {
        {{{1, {"IdRegOrg"}}, {4, {"NameP", "NameP1"}}}, "1|4|4", ""},
        {{{0, {"IdOpf"}}, {1, {"NameP", "NameP1", "NameP2", "NameP3"}}, {2, {"OsnRegNum"}}, {3, {"DtReg"}},
          {5, {"IdRegOrg"}}},
         "0|1|1|1|1|-|5|-4",
         ""},
        // An entry dropped from the list: every later box would take the next column.
        {{{1, {"IdRegOrg"}}, {3, {"idOpf"}}, {4, {"NameP"}}}, "1|4", "the position list has 2 entries, the pairs 3"},
        {{{1, {"IdRegOrg"}}}, "1|3", "the position list has 2 entries, the pairs 1"},
        // A split box counted one column short.
        {{{4, {"NameP", "NameP1"}}, {5, {"NameC"}}}, "4|4|4|5", "the position list has 4 entries, the pairs 3"},
        {{{1, {"IdRegOrg"}}, {4, {"NameP"}}}, "1|3", "entry 1: the position list says box 3, the pairs say box 4 (NameP)"},
        {{{4, {}}}, "4", "box 4 has no column"},
        {{{4, {"NameP|NameP1"}}}, "4|4", "box 4 has the column \"NameP|NameP1\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Disagreement(c.pairs, c.positions), c.found) << c.positions;
}
