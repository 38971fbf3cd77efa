#pragma once
// The appendix sheets: which rows each sheet prints, how many sheets it makes, and
// which value goes to which marker. Each layout is named as the sheet procedure it
// describes; the print run carries it out with the template its print sequence
// gives. Marker 1 of every sheet is the organisation's name, put there by the print
// run.
#include <vector>

#include "print/SheetLayout.h"

namespace tolva::print {

struct SheetLayout {
    RowSource source = RowSource::Document;
    long code = 0;
    bool eachRow = true;  // one sheet per row; else the first row only
    std::vector<Fill> fills;
};

// Where every appendix sheet (and activities sheet) has the organisation's name.
constexpr int kOrganisationNameMarker = 1;

// The persons of PrintFlSheets and the units of PrintFilSheets, numbered as the print
// sequences pass them.
enum PersonKind : int {
    kFounderPersons = 0,  // AppendixKind::FounderPerson
    kOfficials = 1,       // AppendixKind::Official
};
enum UnitKind : int {
    kBranches = 0,         // AppendixKind::Branch
    kRepresentations = 1,  // AppendixKind::Representation
};
// Whether a unit's sheet has the reason's boxes (opening, closing) in front.
constexpr bool kWithReason = true;
constexpr bool kWithoutReason = false;

SheetLayout PrintUchrUlSheets();                       // founders that are legal entities
SheetLayout PrintRegHolderSheet();                     // the register holder
SheetLayout PrintFlSheets(int personKind);             // PersonKind: founders or officials
SheetLayout PrintUlWithAddrSheet();                    // the managing company, with its address
SheetLayout PrintUlSheet(long appendixKind);           // an entity that ceases or is joined to
SheetLayout PrintGkfhSheets();                         // farm households
SheetLayout PrintNameSheet();                          // the names
SheetLayout PrintLocationSheet();                      // who is at the entity's location
SheetLayout PrintCapitalSheet();                       // the charter capital
SheetLayout PrintFilSheets(int unitKind, bool withReason);  // UnitKind: branches or representative offices
SheetLayout PrintUchrUlSheetsP17001();
SheetLayout PrintFlSheetsP17001();
SheetLayout PrintOfficialSheetsP17001();

// The activities sheet (PrintOkvedSheets, two templates of it by PrintOkvedPair): ten
// rows to a sheet, each of a number, a name and eight boxes of the code; row i (0 to
// 9) takes the markers 10 i + 2 to 10 i + 11.
constexpr int kActivitiesPerSheet = 10;
int ActivityNumberMarker(int row);  // centred
int ActivityNameMarker(int row);    // centred
int ActivityCodeFirst(int row);
int ActivityCodeLast(int row);

}  // namespace tolva::print
