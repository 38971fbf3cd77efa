#pragma once
// The title sheets: which values of the document go to which marker of each title
// template, as tables of blocks, and the blocks several titles share (the
// organisation headers and the applicant).
#include <vector>

#include "print/SheetLayout.h"

namespace tolva::print {

// The organisation header of the creation forms (markers 1 to 47; 1 to 10 without the
// location block).
std::vector<Block> OrgHeaderNew(bool withoutLocation);
// The organisation header of the change forms (markers 1 to 37).
std::vector<Block> OrgHeaderChange();
// The applicant: option boxes at base, base + 1, ...; its data from base + shift.
Block Applicant(int base, const char* options, int shift);
Block ApplicantShort(int base, const char* options, int shift);

std::vector<Block> P11001Title();
std::vector<Block> P12001Title();
std::vector<Block> P13001Title();
std::vector<Block> P13002Title();
std::vector<Block> P14001Title();
std::vector<Block> P15001Title();
std::vector<Block> P15002Title();
std::vector<Block> P15003Title();
std::vector<Block> P16001Title();
std::vector<Block> P16003Title();
std::vector<Block> P17001Title();

}  // namespace tolva::print
