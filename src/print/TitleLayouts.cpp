/*
 * Builds the tables of the title sheets, block by block, each block sending the columns of one row
 * source to numbered markers. A title starts with the organisation's header, adds the values of
 * its own form and ends with the applicant. The marker numbers are lined up by hand across these
 * parts and with the flags the print run adds, so moving one part means renumbering those after it
 * and the template. The fills keep pointers to the field names and options, not copies, so these
 * must be string literals or live as long.
 */
#include "print/TitleLayouts.h"

#include "data/Kinds.h"

namespace tolva::print {

using namespace fills;

namespace {

// The kinds of the documents handed in that the liquidation notices print
// (VxodGDok.IdVidDok).
constexpr long kLiquidationDecisionDocument = 100147;  // the decision on liquidation
constexpr long kInterimBalanceDocument = 100148;       // the interim liquidation balance

// A person's identity document, first marker the kind's name.
void identityDocument(std::vector<Fill>& out, int first) {
    // Takes five markers, which is why PrintApplicant starts it at s + 15 and goes on with KodOrg
    // at s + 20.
    out.push_back(text("idDokFl", first));
    out.push_back(text("SerDok", first + 1));
    out.push_back(text("NumDok", first + 2));
    out.push_back(text("DtDok", first + 3));
    out.push_back(text("NameOrg", first + 4));
}

}  // namespace

// Uses markers 1 to 10, and 11 to 47 for the location, so callers go on at 11 or at 48. Without a
// LocationPerson row the location block fills nothing, while the header before it is still filled.
std::vector<Block> PrintOrgHeaderNew(bool withoutLocation) {
    std::vector<Block> out = {
        {RowSource::Header,
         0,
         {lookup("idRegOrg", kAuthorityName, 1), lookup("idRegOrg", kAuthorityCode, 2), orgName(4)}},
        {RowSource::Names, 0,
         {text("idopf", 3), text("NameC", 5), text("NameF", 6), text("NameN", 7), text("idLangN", 8),
          text("NameI", 9), text("idLangi", 10)}},
    };
    if (withoutLocation) return out;
    Block location{RowSource::Persons,
                   AppendixKind::LocationPerson,
                   {choiceNum("Num1", "1|2|3", 11), text("Txt1", 14)}};
    // The eight address markers, 21 to 28, fit between the Indeks cells that end at 20 and the
    // KodGorod cells that start at 29.
    address(location.fills, 21);
    location.fills.insert(location.fills.end(), {cells("Indeks", 15, 20), cells("KodGorod", 29, 33),
                                                 cells("Telefon", 34, 40), cells("Fax", 41, 47)});
    out.push_back(std::move(location));
    return out;
}

// Uses markers 1 to 37: 13 cells for OsnRegNum, DtReg at 18, 10 cells for INN and 9 for KPP.
// Titles built on it go on at 38, except where the print run puts flags first.
std::vector<Block> PrintOrgHeaderChange() {
    return {{RowSource::Header,
             0,
             {lookup("idRegOrg", kAuthorityCode, 2), orgName(4), text("idRegOrg", 1), text("idopf", 3),
              text("DtReg", 18),
              cells("OsnRegNum", 5, 17), cells("INN", 19, 28), cells("KPP", 29, 37)}}};
}

// base is the first option box and shift the number of boxes, so shift must match the options.
// With base 57, "3|4|22" and shift 3 the boxes are 57 to 59, a Num1 of 22 marks 59, and FamFl goes
// to s = 60. The rest are offsets from s; the last Fax cell is s + 60, here 120.
Block PrintApplicant(int base, const char* options, int shift) {
    const int s = base + shift;
    Block b{RowSource::Persons, AppendixKind::Applicant, {choiceNum("Num1", options, base)}};
    std::vector<Fill>& f = b.fills;
    f.insert(f.end(), {text("FamFl", s), text("NameFl", s + 1), text("OtchFl", s + 2)});
    identityDocument(f, s + 15);
    address(f, s + 32);
    f.insert(f.end(), {text("idOKSM", s + 40), text("InAdr", s + 41), cells("INN", s + 3, s + 14),
                       cells("KodOrg", s + 20, s + 25), cells("Indeks", s + 26, s + 31),
                       cells("KodGorod", s + 42, s + 46), cells("Telefon", s + 47, s + 53),
                       cells("Fax", s + 54, s + 60)});
    return b;
}

// base and shift work as in PrintApplicant. With base 42 and two options it fills 42 to 47: two
// boxes, Txt1 and three name fields.
Block PrintApplicantShort(int base, const char* options, int shift) {
    const int s = base + shift;
    return {RowSource::Persons,
            AppendixKind::Applicant,
            {choiceNum("Num1", options, base), text("Txt1", s), text("FamFl", s + 1), text("NameFl", s + 2),
             text("OtchFl", s + 3)}};
}

std::vector<Block> PrintP11001Title() {
    std::vector<Block> out = PrintOrgHeaderNew(false);
    // The four capital options take 50 to 53, so the sum goes to 54 and the applicant starts at
    // 57.
    out.push_back({RowSource::Document,
                   0,
                   {count(kCountFounderEntities, 48), count(kCountFounderPersons, 49),
                    docChoice("VxodCapit", "idvidkap", "", "1|2|3|4", 50), docText("VxodCapit", "summa", "", 54),
                    count(kCountOfficials, 55), count(kCountActivities, 56)}});
    out.push_back(PrintApplicant(57, "3|4|22", 3));
    return out;
}

std::vector<Block> PrintP12001Title() {
    std::vector<Block> out = PrintOrgHeaderNew(false);
    // Two runs of four boxes stand here: the registration kinds at 50 to 53 and the capital
    // options at 55 to 58. The order of the kinds is the order of the boxes, so a merger marks 51.
    out.push_back({RowSource::Document,
                   0,
                   {count(kCountFounderEntities, 48), count(kCountFounderPersons, 49),
                    kindChoice({RegistrationKind::Transformation, RegistrationKind::Merger, RegistrationKind::Division,
                                RegistrationKind::SpinOff},
                               50),
                    count(kCountCeasingEntities, 54), docChoice("VxodCapit", "idvidkap", "", "1|2|3|4", 55),
                    docText("VxodCapit", "summa", "", 59),
                    // Like its neighbours, a declared number of sheets: the officials'.
                    count(kCountOfficials, 60), count(kCountBranches, 61), count(kCountRepresentations, 62),
                    count(kCountActivities, 63)}});
    out.push_back(PrintApplicant(64, "2|22", 2));
    return out;
}

// Markers 38 to 47 are the section flags the print run puts on this sheet.
std::vector<Block> PrintP13001Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    out.push_back({RowSource::Document, 0, {docChoice("VxodProch", "num", " order by Num", "1|2", 48)}});
    out.push_back(PrintApplicant(50, "2|5|22", 3));
    return out;
}

// Marker 37 is both the header's last KPP box and, in its second place, the flag of
// the branches that the print run puts on afterwards.
std::vector<Block> PrintP13002Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    // These two texts follow the print run's markers, which end at 41.
    out.push_back({RowSource::Document,
                   0,
                   {docText("VxodProch", "TextQ", " order by Num", 42),
                    docText("VxodProch", "TextN", " order by Num", 43)}});
    out.push_back(PrintApplicant(44, "2|5|22", 3));
    return out;
}

// Markers 54 to 65 are the section flags and counts the print run puts on this sheet;
// 62 is not used.
std::vector<Block> PrintP14001Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    // The three kinds take 38 to 40 and TextQ of the row numbered 1 is spread over 13 cells, 41 to
    // 53. The applicant starts at 66, past the flags.
    out.push_back({RowSource::Document,
                   0,
                   {kindChoice({RegistrationKind::DataChange, RegistrationKind::LiquidationCancel,
                                RegistrationKind::ErrorCorrection},
                               38),
                    docCells("VxodProch", "TextQ", " and num = 1", 41, 53)}});
    out.push_back(PrintApplicant(66, "2|5|22", 3));
    return out;
}

std::vector<Block> PrintP15001Title() {
    // The header is written out because IdRegOrg1 at 19 moves the INN and KPP cells one marker
    // further than in PrintOrgHeaderChange, to 20 to 29 and 30 to 38.
    return {{RowSource::Header,
             0,
             {text("idRegOrg", 1), text("idopf", 3), text("DtReg", 18), text("IdRegOrg1", 19),
              lookup("idRegOrg", kAuthorityCode, 2), orgName(4), cells("OsnRegNum", 5, 17), cells("INN", 20, 29),
              cells("KPP", 30, 38)}},
            {RowSource::HandedIn,
             kLiquidationDecisionDocument,
             {text("DtDok", 39), text("NumDok", 40), text("KolList", 41)}},
            PrintApplicantShort(42, "9|10", 2)};
}

// The documents handed in are the rows numbered 10000, 10001 and 10002, each read on
// its own.
std::vector<Block> PrintP15002Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    // Each row has fixed markers and a block of its own, so a missing row leaves its two markers
    // without a value and does not shift the others.
    out.push_back({RowSource::HandedInNum, 10000, {text("KolList", 38), text("DtDok", 39)}});
    out.push_back({RowSource::HandedInNum, 10001, {text("KolList", 40), text("DtDok", 41)}});
    out.push_back({RowSource::HandedInNum, 10002, {text("KolList", 42), text("DtDok", 43)}});
    out.push_back(PrintApplicantShort(44, "9|10", 2));
    return out;
}

std::vector<Block> PrintP15003Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    out.push_back({RowSource::HandedIn, kInterimBalanceDocument, {text("DtDok", 38), text("KolList", 39)}});
    out.push_back(PrintApplicantShort(40, "9|10", 2));
    return out;
}

std::vector<Block> PrintP16001Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    out.push_back({RowSource::Document,
                   0,
                   {kindChoice({RegistrationKind::Liquidation, RegistrationKind::CourtLiquidation}, 38)}});
    // No options and a shift of 0 mean no boxes: s equals base and FamFl goes to 40. CountMarkers
    // adds nothing for the empty choice, so 40 is counted once.
    out.push_back(PrintApplicant(40, "", 0));
    return out;
}

std::vector<Block> PrintP16003Title() {
    std::vector<Block> out = PrintOrgHeaderChange();
    // Follows the header directly: boxes 38 to 40, FamFl at 41 and the last Fax cell at 101.
    out.push_back(PrintApplicant(38, "2|5|22", 3));
    return out;
}

// Marker 30 is not used.
std::vector<Block> PrintP17001Title() {
    // The shared location block is left out because this sheet adds names, INN, identity document
    // and KodOrg to it, which puts the address at 48 instead of 21.
    std::vector<Block> out = PrintOrgHeaderNew(true);
    Block location{RowSource::Persons,
                   AppendixKind::LocationPerson,
                   {choiceNum("Num1", "1|2|3", 11), text("Txt1", 14), text("FamFl", 15), text("NameFl", 16),
                    text("OtchFl", 17), cells("INN", 18, 29)}};
    identityDocument(location.fills, 31);
    location.fills.insert(location.fills.end(), {cells("KodOrg", 36, 41), cells("Indeks", 42, 47)});
    address(location.fills, 48);
    location.fills.insert(location.fills.end(),
                          {cells("KodGorod", 56, 60), cells("Telefon", 61, 67), cells("Fax", 68, 74)});
    out.push_back(std::move(location));
    // The two boxes take 75 and 76. Without a VxodSved row 75 to 98 get no value, and the counts
    // still go to 99 to 102.
    out.push_back({RowSource::Earlier,
                   0,
                   {choice("Num1", "1|2", 75), text("RegNum", 77), text("DtReg", 78), text("idRegOrg", 79),
                    cells("INN", 80, 89), cells("KPP", 90, 98)}});
    out.push_back({RowSource::Document,
                   0,
                   {count(kCountFounderEntities, 99), count(kCountFounderPersons, 100),
                    count(kCountCeasingEntities, 101), count(kCountOfficials, 102)}});
    // PrintApplicant does not fit here: this sheet has no option boxes and no idOKSM or InAdr, so
    // KodGorod at 143 comes right after the address, 135 to 142.
    Block applicant{RowSource::Persons,
                    AppendixKind::Applicant,
                    {text("FamFl", 103), text("NameFl", 104), text("OtchFl", 105), cells("INN", 106, 117)}};
    identityDocument(applicant.fills, 118);
    applicant.fills.insert(applicant.fills.end(), {cells("KodOrg", 123, 128), cells("Indeks", 129, 134)});
    address(applicant.fills, 135);
    applicant.fills.insert(applicant.fills.end(),
                           {cells("KodGorod", 143, 147), cells("Telefon", 148, 154), cells("Fax", 155, 161)});
    out.push_back(std::move(applicant));
    return out;
}

}  // namespace tolva::print
