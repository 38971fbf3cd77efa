// The appendix sheets' mappings: in every sheet's description the boxes of the pairs,
// the position list the record mapping takes and the field list made of the pairs
// agree entry by entry, so that no box is paired with its neighbour's column.
#include <gtest/gtest.h>
#include <string>

#include "formkit/BoxMapping.h"
#include "platform/VbString.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/BranchesSheet.h"
#include "sheets/DocumentsSheet.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/PersonsSheet.h"

using namespace tolva;

namespace {

// What is wrong with a mapping; "" when pairs, list and fields agree.
std::string Disagreement(const SheetMapping& m) {
    return MappingMismatch(m.pairs, m.positionList()).toStdString();
}

// Every sheet registers its description here, with the number of its mappings.
struct NamedSheet {
    const char* name;
    SheetDescription (*description)();
    int mappings;
};

const NamedSheet kSheets[] = {
    {"ActivitiesSheet", ActivitiesSheet::Description, 1},
    {"BranchesSheet", BranchesSheet::Description, 1},
    {"DocumentsSheet", DocumentsSheet::Description, 1},
    {"EntitiesSheet", EntitiesSheet::Description, 2},
    {"PersonsSheet", PersonsSheet::Description, 2},
};

}  // namespace

TEST(SheetDesignMapping, EveryMappingOfEverySheetPairsEachBoxWithItsColumns) {
    for (const NamedSheet& s : kSheets) {
        const SheetDescription d = s.description();
        SCOPED_TRACE(s.name);
        EXPECT_EQ(static_cast<int>(d.mappings.size()), s.mappings);
        for (const SheetMapping& m : d.mappings) {
            SCOPED_TRACE(m.positions);
            EXPECT_FALSE(m.pairs.empty());
            EXPECT_EQ(Disagreement(m), "");
        }
    }
}

// The check itself finds what a miscounted description gets wrong.
TEST(SheetDesignMapping, AMiscountedMappingIsFound) {
    struct Case {
        SheetMapping mapping;
        std::string found;
    };
    const Case cases[] = {
        {{{{0, {"IdVidDok"}}, {1, {"NumDok"}}, {2, {"DtDok"}}}, "0|-|2"}, ""},
        {{{{0, {"idOpf"}}, {1, {"Name", "NameP1", "NameP2", "NameP3"}}, {2, {"Num1"}}}, "0|1|1|1|1|2"}, ""},
        // An entry dropped from the list: every later box would take the next column.
        {{{{0, {"OKVED"}}, {1, {"Name"}}, {3, {"IdTYPE"}}}, "0|1"}, "the position list has 2 entries, the pairs 3"},
        {{{{0, {"Prich"}}}, "0|-|2"}, "the position list has 3 entries, the pairs 1"},
        // A box split over its columns counted one short.
        {{{{1, {"Name", "NameP1", "NameP2", "NameP3"}}}, "1|1|1"}, "the position list has 3 entries, the pairs 4"},
        // A box left out of the range.
        {{{{0, {"OKVED"}}, {1, {"Name"}}, {3, {"IdTYPE"}}}, "0|-|2"},
         "entry 2: the position list says box 2, the pairs say box 3 (IdTYPE)"},
        {{{{4, {}}}, "4"}, "box 4 has no column"},
        {{{{4, {"Dom|Korp"}}}, "4|4"}, "box 4 has the column \"Dom|Korp\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Disagreement(c.mapping), c.found) << c.mapping.positions;
}
