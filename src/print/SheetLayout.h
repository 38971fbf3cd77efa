#pragma once
// How a printed sheet is filled: tables of fills, each taking one value of a row (or
// of the document) to one marker or a run of markers of the sheet's template. The
// title and appendix layouts are written as such tables; the print run carries them
// out, and the conformance test counts from them which markers a template must hold.
#include <map>
#include <vector>

namespace tolva::print {

enum class FillOp {
    Text,        // the field's text (a reference id as its name) at first
    Cells,       // the field's text over first..last, one character a box
    Choice,      // "V" in the box of the option equal to the field's text, blanks in the others
    ChoiceNum,   // the same with the field read as a whole number (Null as 0)
    Blanks,      // one blank in each of first..last
    Name,        // the four name pieces of field ("a|b|c|d") joined, at first
    Lookup,      // the name of the field's id in the reference of code, at first
    OrgName,     // the document's name, at first
    Count,       // the declared number of sheets of the reference code's kind, at first
    KindChoice,  // choice of the document's registration kind among options
    DocText,     // a column of the document's row of table, at first
    DocCells,    // the same over first..last
    DocChoice,   // choice of that column's text among options
    When,        // the fills up to Else or End apply when the field's number equals code
    Else,
    End,
};

struct Fill {
    FillOp op;
    const char* field = "";
    int first = 0;
    int last = 0;
    const char* options = "";
    long code = 0;
    const char* table = "";
    const char* tail = "";
};

namespace fills {
inline Fill text(const char* f, int m) { return {FillOp::Text, f, m}; }
inline Fill cells(const char* f, int a, int b) { return {FillOp::Cells, f, a, b}; }
inline Fill choice(const char* f, const char* opts, int m) { return {FillOp::Choice, f, m, 0, opts}; }
inline Fill choiceNum(const char* f, const char* opts, int m) { return {FillOp::ChoiceNum, f, m, 0, opts}; }
inline Fill blanks(int a, int b) { return {FillOp::Blanks, "", a, b}; }
inline Fill name(const char* pieces, int m) { return {FillOp::Name, pieces, m}; }
inline Fill lookup(const char* f, long code, int m) { return {FillOp::Lookup, f, m, 0, "", code}; }
inline Fill orgName(int m) { return {FillOp::OrgName, "", m}; }
inline Fill count(long code, int m) { return {FillOp::Count, "", m, 0, "", code}; }
inline Fill kindChoice(const char* opts, int m) { return {FillOp::KindChoice, "", m, 0, opts}; }
inline Fill docText(const char* table, const char* col, const char* tail, int m) {
    return {FillOp::DocText, col, m, 0, "", 0, table, tail};
}
inline Fill docCells(const char* table, const char* col, const char* tail, int a, int b) {
    return {FillOp::DocCells, col, a, b, "", 0, table, tail};
}
inline Fill docChoice(const char* table, const char* col, const char* tail, const char* opts, int m) {
    return {FillOp::DocChoice, col, m, 0, opts, 0, table, tail};
}
inline Fill when(const char* f, long v) { return {FillOp::When, f, 0, 0, "", v}; }
inline Fill otherwise() { return {FillOp::Else}; }
inline Fill end() { return {FillOp::End}; }
// Region, district, city, settlement and street names, then house, building and flat.
void address(std::vector<Fill>& out, int first);
}  // namespace fills

// Where a block's row comes from.
enum class RowSource {
    Document,     // no row: document-level values
    Header,       // the document's GSob row
    Names,        // its VxodName row
    Earlier,      // its VxodSved row
    Capital,      // its VxodCapit row
    Persons,      // VxodFl rows of kind code, by number
    Entities,     // VxodUL rows of kind code, by number
    Units,        // VxodFil rows of kind code, by reason, then number
    HandedIn,     // VxodGDok rows of document kind code, by number
    HandedInNum,  // the VxodGDok row numbered code
};

// Fills from one row source; a block whose query gives no row fills nothing.
struct Block {
    RowSource source = RowSource::Document;
    long code = 0;
    std::vector<Fill> fills;
};

// How often each marker is filled by these fills at most (of two branches the larger).
void CountMarkers(const std::vector<Fill>& fills, std::map<int, int>& counts);
// Of two counts of one sheet, each marker as often as the more of them.
void MergeMax(std::map<int, int>& into, const std::map<int, int>& other);

}  // namespace tolva::print
