#pragma once
// The title sheets: which values of the document go to which marker of each title
// template, as tables of blocks, and the blocks several titles share (the
// organisation headers and the applicant). Each table is named as the print routine
// it describes; the print run carries it out on the title's sheet.
#include <vector>

#include "print/SheetLayout.h"

namespace tolva::print {

// The organisation header of the creation forms (markers 1 to 47; 1 to 10 without the
// location block).
std::vector<Block> PrintOrgHeaderNew(bool withoutLocation);
// The organisation header of the change forms (markers 1 to 37).
std::vector<Block> PrintOrgHeaderChange();
// The applicant: option boxes at base, base + 1, ...; its data from base + shift. Each
// marker is base (+ shift) + its place in the block, written out where the block is
// laid out, so no relative position list is moved by a base (ShiftPositions of
// MarkerBase).
Block PrintApplicant(int base, const char* options, int shift);
Block PrintApplicantShort(int base, const char* options, int shift);

std::vector<Block> PrintP11001Title();
std::vector<Block> PrintP12001Title();
std::vector<Block> PrintP13001Title();
std::vector<Block> PrintP13002Title();
std::vector<Block> PrintP14001Title();
std::vector<Block> PrintP15001Title();
std::vector<Block> PrintP15002Title();
std::vector<Block> PrintP15003Title();
std::vector<Block> PrintP16001Title();
std::vector<Block> PrintP16003Title();
std::vector<Block> PrintP17001Title();

}  // namespace tolva::print
