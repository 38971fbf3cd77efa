/*
 * Builds the tables that say which database rows an appendix sheet prints and which value goes to
 * which marker; nothing is read or printed here. The print run opens the rows from a layout's
 * source and code, copies the template for the first row or for each row, and carries out the
 * fills in list order. That order matters where a condition splits a layout, because the fills
 * after it belong to its branch until the other part or the end. The marker numbers must match the
 * template's. The activities sheet has no layout: the run asks the functions at the end for the
 * markers of each row.
 */
#include "print/AppendixLayouts.h"

#include "data/Kinds.h"

namespace tolva::print {

using namespace fills;

namespace {
// Columns of one name, joined with nothing between them and trimmed only as a whole, so a space
// between two pieces must be stored in the pieces.
const char* const kEntityName = "Name|NameP1|NameP2|NameP3";

// Takes the five markers from first on: with first = 18 they are 18 to 22. The document's id is
// printed as its name from the reference.
void identityDocument(std::vector<Fill>& out, int first) {
    out.insert(out.end(), {text("idDokfl", first), text("SerDok", first + 1), text("NumDok", first + 2),
                           text("DtDok", first + 3), text("NameOrg", first + 4)});
}
}  // namespace

SheetLayout PrintUchrUlSheets() {
    // The condition on VidUchr stays open past this list, so the address and the boxes added below
    // belong to its first part. The number, INN and KPP stand before it and print for both kinds
    // of founder.
    SheetLayout s{RowSource::Entities, AppendixKind::FounderEntity, true,
                  {name(kEntityName, 3), text("idopf", 2), text("num1", 4), cells("INN", 60, 69),
                   cells("KPP", 70, 78), when("VidUchr", 1), text("DtReg", 18), text("DtReg", 19),
                   text("RegNum", 20), text("idRegOrg", 21)}};
    address(s.fills, 28);
    // Each part blanks the boxes of the other: 55 to 59 in the first, 5 to 54 in the second. The
    // lookup is needed because a plain text fill would print idregion as a region, while here it
    // holds a country.
    s.fills.insert(s.fills.end(), {cells("OsnRegNum", 5, 17), cells("Indeks", 22, 27), cells("KodGorod", 36, 40),
                                   cells("Telefon", 41, 47), cells("Fax", 48, 54), blanks(55, 59), otherwise(),
                                   lookup("idregion", kCountry, 55), text("DtReg", 56), text("RegNum", 57),
                                   text("txt2", 58), text("txt1", 59), blanks(5, 54), end()});
    return s;
}

SheetLayout PrintRegHolderSheet() {
    return {RowSource::Entities,
            AppendixKind::RegisterHolder,
            false,
            {name(kEntityName, 2), cells("OsnRegNum", 3, 15)}};
}

SheetLayout PrintFlSheets(int personKind) {
    // A kind other than kFounderPersons gives the officials. At marker 17 Num1 is printed as it
    // stands, but IdVidDolg as the name of the post.
    const bool founders = personKind == kFounderPersons;
    SheetLayout s{RowSource::Persons,
                  founders ? AppendixKind::FounderPerson : AppendixKind::Official,
                  true,
                  {text("FamFl", 2), text("NameFl", 3), text("OtchFl", 4), text(founders ? "Num1" : "IdVidDolg", 17)}};
    identityDocument(s.fills, 18);
    address(s.fills, 35);
    s.fills.insert(s.fills.end(), {text("idoksm", 43), text("inadr", 44), cells("INN", 5, 16),
                                   cells("kodOrg", 23, 28), cells("indeks", 29, 34), cells("KodGorod", 45, 49),
                                   cells("Telefon", 50, 56), cells("Fax", 57, 63)});
    return s;
}

SheetLayout PrintUlWithAddrSheet() {
    SheetLayout s{RowSource::Entities, AppendixKind::ManagingCompany, false, {name(kEntityName, 2), text("DtReg", 16)}};
    address(s.fills, 42);
    s.fills.insert(s.fills.end(), {cells("OsnRegNum", 3, 15), cells("INN", 17, 26), cells("KPP", 27, 35),
                                   cells("indeks", 36, 41), cells("KodGorod", 50, 54), cells("Telefon", 55, 61),
                                   cells("Fax", 62, 68)});
    return s;
}

SheetLayout PrintUlSheet(long appendixKind) {
    // The kind passed in selects the rows by VidUl; the markers are the same for every kind.
    SheetLayout s{RowSource::Entities,
                  appendixKind,
                  false,
                  {name(kEntityName, 3), text("idopf", 2), text("DtReg", 17), text("RegNum", 38),
                   text("idRegOrg", 39)}};
    address(s.fills, 46);
    s.fills.insert(s.fills.end(), {cells("OsnRegNum", 4, 16), cells("INN", 18, 27), cells("KPP", 28, 36),
                                   cells("indeks", 40, 45), cells("KodGorod", 54, 58), cells("Telefon", 59, 65),
                                   cells("Fax", 66, 72)});
    return s;
}

SheetLayout PrintGkfhSheets() {
    // Num1 = 1 fills 33 to 43, another value 44 to 47. Neither part blanks the other's markers;
    // they are emptied when the run clears what is left unfilled.
    return {RowSource::Persons,
            AppendixKind::FarmHousehold,
            true,
            {text("FamFl", 2), text("NameFl", 3), text("OtchFl", 4), text("InAdr", 20), cells("Txt1", 5, 19),
             cells("INN", 21, 32), when("Num1", 1), text("IdDokFl", 33), text("SerDok", 34), text("NumDok", 35),
             text("DtDok", 36), text("NameOrg", 37), cells("KodOrg", 38, 43), otherwise(), text("IdDokFl", 44),
             text("NumDok", 45), text("DtDok", 46), text("NameOrg", 47), end()}};
}

SheetLayout PrintNameSheet() {
    // The code is 0 because the query for names selects by the document alone.
    return {RowSource::Names,
            0,
            false,
            {name("nameP|nameP1|nameP2|nameP3", 3), text("idopf", 2), text("NameC", 4), text("NameF", 5),
             text("NameN", 6), text("idLangN", 7), text("NameI", 8), text("idLangi", 9)}};
}

SheetLayout PrintLocationSheet() {
    SheetLayout s{RowSource::Persons,
                  AppendixKind::LocationPerson,
                  false,
                  {choiceNum("Num1", "1|2|3", 2), text("Txt1", 5), text("FamFl", 6), text("NameFl", 7),
                   text("OtchFl", 8)}};
    s.fills.insert(s.fills.end(), {text("idDokFl", 21), text("SerDok", 22), text("NumDok", 23), text("DtDok", 24),
                                   text("NameOrg", 25)});
    address(s.fills, 38);
    s.fills.insert(s.fills.end(), {cells("INN", 9, 20), cells("KodOrg", 26, 31), cells("Indeks", 32, 37),
                                   cells("KodGorod", 46, 50), cells("Telefon", 51, 57), cells("Fax", 58, 64)});
    return s;
}

SheetLayout PrintCapitalSheet() {
    // Each option has its own box, counted from the first marker: idvidkap 3 marks 4, and idvidIzm
    // 1 marks 7, its list starting at 0.
    return {RowSource::Capital,
            0,
            false,
            {choiceNum("idvidkap", "1|2|3|4", 2), choiceNum("idvidIzm", "0|1", 6), text("summa", 8)}};
}

SheetLayout PrintFilSheets(int unitKind, bool withReason) {
    // The reason's two boxes push all later markers up by two: the index takes 4 to 9 with them
    // and 2 to 7 without, and the fax ends at 36 or 34.
    const int c = withReason ? 2 : 0;
    SheetLayout s{RowSource::Units,
                  unitKind == kBranches ? AppendixKind::Branch : AppendixKind::Representation,
                  true,
                  {}};
    if (withReason) s.fills.push_back(choice("Prich", "1|2", 2));
    s.fills.push_back(cells("indeks", c + 2, c + 7));
    address(s.fills, c + 8);
    s.fills.insert(s.fills.end(),
                   {cells("KodGorod", c + 16, c + 20), cells("Telefon", c + 21, c + 27), cells("Fax", c + 28, c + 34)});
    return s;
}

// A foreign founder's registration date, number and two texts go to 21, 22, 23 and
// 40: 20 holds the country of its registration, 39 the country of "IdRaion".
SheetLayout PrintUchrUlSheetsP17001() {
    SheetLayout s{RowSource::Entities, AppendixKind::FounderEntity, true,
                  {name(kEntityName, 3), text("idopf", 2), text("num1", 24), cells("INN", 41, 50),
                   cells("KPP", 51, 59), when("VidUchr", 1), text("DtReg", 4), text("RegNum", 5),
                   text("idRegOrg", 19)}};
    address(s.fills, 31);
    // The first part's blanks cover the foreign founder's markers and the second's cover the rest.
    // Marker 24 is in neither range, since num1 has filled it before the condition.
    s.fills.insert(s.fills.end(),
                   {cells("OsnRegNum", 6, 18), cells("Indeks", 25, 30), blanks(20, 23), blanks(39, 40), otherwise(),
                    lookup("idregion", kCountry, 20), lookup("IdRaion", kCountry, 39), text("DtReg", 21),
                    text("RegNum", 22),
                    text("txt2", 23), text("txt1", 40), blanks(4, 19), blanks(25, 38), end()});
    return s;
}

SheetLayout PrintFlSheetsP17001() {
    SheetLayout s{RowSource::Persons,
                  AppendixKind::FounderPerson,
                  true,
                  {text("FamFl", 2), text("NameFl", 3), text("OtchFl", 4)}};
    // The identity document starts one marker earlier than in PrintFlSheets, at 17, because Num1
    // goes to 28, between the issuer's code and the index.
    identityDocument(s.fills, 17);
    s.fills.push_back(text("Num1", 28));
    address(s.fills, 35);
    s.fills.insert(s.fills.end(), {text("idoksm", 43), text("inadr", 44), cells("INN", 5, 16),
                                   cells("kodOrg", 22, 27), cells("indeks", 29, 34)});
    return s;
}

SheetLayout PrintOfficialSheetsP17001() {
    // TxT1 at 5 moves the INN to 6 to 17. It is printed as stored, not looked up as a post.
    SheetLayout s{RowSource::Persons,
                  AppendixKind::Official,
                  true,
                  {text("FamFl", 2), text("NameFl", 3), text("OtchFl", 4), text("TxT1", 5)}};
    identityDocument(s.fills, 18);
    address(s.fills, 35);
    s.fills.insert(s.fills.end(), {cells("INN", 6, 17), cells("kodOrg", 23, 28), cells("indeks", 29, 34),
                                   cells("kodgorod", 43, 47), cells("telefon", 48, 54), cells("fax", 55, 61)});
    return s;
}

// A row takes ten markers in a block, starting at 2 because 1 holds the organisation's name: row 3
// has 32, 33 and 34 to 41, and row 4 starts at 42. The row must restart at 0 on a new sheet.
int ActivityNumberMarker(int row) { return row * 10 + 2; }
int ActivityNameMarker(int row) { return row * 10 + 3; }
int ActivityCodeFirst(int row) { return row * 10 + 4; }
// Inclusive, giving eight boxes; a longer code is cut off and a shorter one is padded with blanks.
int ActivityCodeLast(int row) { return row * 10 + 11; }

}  // namespace tolva::print
