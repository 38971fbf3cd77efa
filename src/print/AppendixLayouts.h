#pragma once
// The appendix sheets: which rows each sheet prints, how many sheets it makes, and
// which value goes to which marker. Marker 1 of every sheet is the organisation's
// name, put there by the print run.
#include <vector>

#include "print/SheetLayout.h"

namespace tolva::print {

struct SheetLayout {
    RowSource source = RowSource::Document;
    long code = 0;
    bool eachRow = true;  // one sheet per row; else the first row only
    std::vector<Fill> fills;
};

SheetLayout FounderEntitySheet();                 // founders that are legal entities
SheetLayout RegisterHolderSheet();
SheetLayout PersonSheet(int personKind);          // 0 founders, 1 officials
SheetLayout ManagingEntitySheet();                // the entity with its address
SheetLayout EntitySheet(long appendixKind);       // an entity that ceases or is joined to
SheetLayout FarmHouseholdSheet();
SheetLayout NamesSheet();
SheetLayout LocationSheet();
SheetLayout CapitalSheet();
SheetLayout UnitSheet(int unitKind, bool withReason);  // 0 branches, 1 representative offices
SheetLayout FounderEntitySheetP17001();
SheetLayout FounderPersonSheetP17001();
SheetLayout OfficialSheetP17001();

// The activities sheet: ten rows to a sheet, each of a number, a name and eight boxes
// of the code; row i (0 to 9) takes the markers 10 i + 2 to 10 i + 11.
constexpr int kActivitiesPerSheet = 10;
int ActivityNumberMarker(int row);  // centred
int ActivityNameMarker(int row);    // centred
int ActivityCodeFirst(int row);
int ActivityCodeLast(int row);

}  // namespace tolva::print
