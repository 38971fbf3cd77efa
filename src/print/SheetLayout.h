#pragma once
// How a printed sheet is filled: tables of fills, each taking one value of a row (or
// of the document) to one marker or a run of markers of the sheet's template. The
// title and appendix layouts are written as such tables; the print run carries them
// out, and the conformance test counts from them which markers a template must hold.
#include <map>
#include <utility>
#include <vector>

namespace tolva::print {

// The references a value is printed through (the SprCode of a look-up): the name or
// code of a reference id, the declared number of sheets of an appendix kind (read by
// the document's idReg), the organisation's name (also by idReg). GetSprKind gives
// the code of a field name; GetSprName prints an id by its code.
enum SprCode : int {
    kNoReference = 0,             // the field's own text
    kLegalForm = 1,               // SpOPF
    kLanguage = 2,                // SpLang
    kIdentityDocument = 3,        // SpDUL
    kAuthorityName = 4,           // SPRO1, the registering authority's full name
    kAuthorityCode = 5,           // SPRO1, its code
    kCountry = 6,                 // OKSM
    kPost = 7,                    // SpVidDolg
    kCountFounderEntities = 10,   // VxodPril of AppendixKind::FounderEntity
    kCountFounderPersons = 11,    // of AppendixKind::FounderPerson
    kCountOfficials = 12,         // of AppendixKind::Official
    kCountCeasingEntities = 13,   // of AppendixKind::CeasingEntity
    kCountDocuments = 14,         // of AppendixKind::Document
    kCountActivities = 15,        // of AppendixKind::Activity
    kCountBranches = 16,          // of AppendixKind::Branch
    kCountRepresentations = 17,   // of AppendixKind::Representation
    kRegion = -1,                 // rg
    kDistrict = -2,               // ds
    kCity = -3,                   // ct
    kSettlement = -4,             // cn
    kStreet = -5,                 // st
    kOrganisationName = -10,      // GSob: NameP, NameP1, NameP2, NameP3 joined
};

enum class FillOp {
    Text,        // the field's text (a reference id as its name) at first: one field of FieldsToMarkers
    Cells,       // TextToCells of the field's text over first..last: one field of FieldsToCells
    Choice,      // MarkChoice: "V" in the box of the option equal to the field's text, blanks in the others
    ChoiceNum,   // the same with the field read as a whole number (Null as 0)
    Blanks,      // one blank in each of first..last
    Name,        // the four name pieces of field ("a|b|c|d") joined, at first
    Lookup,      // GetSprName of the field's id by the SprCode code, at first
    OrgName,     // the document's name (kOrganisationName), at first
    Count,       // the declared number of sheets of the SprCode code's kind, at first
    KindChoice,  // choice of the document's registration kind among kinds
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
    std::vector<long> kinds = {};  // KindChoice: the registration kinds, in box order
};

namespace fills {
inline Fill text(const char* f, int m) { return {FillOp::Text, f, m}; }
inline Fill cells(const char* f, int a, int b) { return {FillOp::Cells, f, a, b}; }
inline Fill choice(const char* f, const char* opts, int m) { return {FillOp::Choice, f, m, 0, opts}; }
inline Fill choiceNum(const char* f, const char* opts, int m) { return {FillOp::ChoiceNum, f, m, 0, opts}; }
inline Fill blanks(int a, int b) { return {FillOp::Blanks, "", a, b}; }
inline Fill name(const char* pieces, int m) { return {FillOp::Name, pieces, m}; }
inline Fill lookup(const char* f, SprCode code, int m) { return {FillOp::Lookup, f, m, 0, "", code}; }
inline Fill orgName(int m) { return {FillOp::OrgName, "", m}; }
inline Fill count(SprCode code, int m) { return {FillOp::Count, "", m, 0, "", code}; }
inline Fill kindChoice(std::vector<long> kinds, int m) {
    return {FillOp::KindChoice, "", m, 0, "", 0, "", "", std::move(kinds)};
}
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
