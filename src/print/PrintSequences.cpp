/*
 * Turns a registration kind into the plan of its print: a title template with its blocks, then the
 * appendix and flag steps in order. Small helpers build the Step values, the longer plans have a
 * function each, and SequenceOf picks the plan by kind, with the short ones written out in its
 * cases. Steps depend on each other through one result, that of the last flag step, so a gated
 * step must stay behind its own flag with no other flag step between them. TemplateMarkers walks
 * the same plans and counts the markers they need, so a changed plan changes those counts too.
 */
#include "print/PrintSequences.h"

#include <QStringLiteral>

#include "data/Kinds.h"

namespace tolva::print {

namespace {

// The sections of a document as its section flags number them (VxodForm.Num).
enum Section : int {
    kNameFlag = 0,
    kAddressFlag = 1,
    kCapitalFlag = 2,
    kOtherFlag = 3,
    kOfficialsFlag = 4,
    kFounderEntitiesFlag = 5,
    kFounderPersonsFlag = 6,
    // Values 7, 8 and 10 to 12 have no name here. The numbers match stored ones, so closing the
    // gaps would make the flag steps read other sections.
    kRegisterHolderFlag = 9,
    kBranchesFlag = 13,
    kRepresentationsFlag = 14,
    kActivitiesFlag = 15,
};

// The sheets of a sheet procedure's layout from a template.
Step sheets(const char* tmpl, SheetLayout layout) {
    // The step has no gate by default; it runs whatever the flags say unless it is wrapped in
    // ifFlag.
    Step s;
    s.kind = StepKind::Sheets;
    s.templateName = QString::fromLatin1(tmpl);
    s.layout = std::move(layout);
    return s;
}

// The activities sheets: those added and the main one from template a, the excluded
// ones from template b (none when b is empty).
Step PrintOkvedPair(const char* a, const char* b) {
    Step s;
    s.kind = StepKind::OkvedPair;
    s.templateName = QString::fromLatin1(a);
    // An empty b leaves template2 empty, which TemplateMarkers tests before it adds an entry for
    // the excluded activities.
    s.template2 = QString::fromLatin1(b);
    return s;
}

// Section flag num at marker (MarkSheetFlag), with the declared count of countKind at
// marker + 1 when the flag is set.
Step flag(int num, int marker, long countKind = 0) {
    Step s;
    s.kind = StepKind::Flag;
    s.flag = num;
    s.marker = marker;
    // Zero means that no count is printed. With marker 41 and AppendixKind::Branch the flag goes
    // to 41 and the count to 42, so the next title step can start at 43 at the earliest.
    s.countKind = countKind;
    return s;
}

// Gated like a sheet although it fills the title. It is a step kind of its own because the number
// may be that of the officials' sheets or of the managing entities', which a single countKind
// could not name.
Step officialsCount(int marker) {
    Step s;
    s.kind = StepKind::OfficialsCount;
    s.marker = marker;
    s.ifFlag = true;
    return s;
}

// A step that runs only when the flag step before it found its flag set.
Step ifFlag(Step s) {
    // A gated step does not change the flag result, so several in a row can hang on the same flag
    // step.
    s.ifFlag = true;
    return s;
}

// No step is gated here. The file names are map keys in TemplateMarkers, where p11001 and P11001
// differ, so keep the case of each name as it stands.
PrintSequence p11001() {
    return {QStringLiteral("p11001.docx"),
            PrintP11001Title(),
            {sheets("p11001_A.docx", PrintUchrUlSheets()), sheets("p11001_B.docx", PrintFlSheets(kFounderPersons)),
             sheets("P11001_V.docx", PrintRegHolderSheet()), sheets("P11001_G.docx", PrintFlSheets(kOfficials)),
             sheets("P11001_D.docx", PrintUlWithAddrSheet()), sheets("P11001_E.docx", PrintGkfhSheets()),
             PrintOkvedPair("P11001_J.docx", "")}};
}

// Serves four registration kinds; which of them it is shows in the kind boxes of the title.
// Branches and representations share one layout function and differ in the kind passed to it.
PrintSequence p12001() {
    return {QStringLiteral("p12001.docx"),
            PrintP12001Title(),
            {sheets("p12001_A.docx", PrintUchrUlSheets()), sheets("p12001_B.docx", PrintFlSheets(kFounderPersons)),
             sheets("p12001_V.docx", PrintRegHolderSheet()),
             sheets("p12001_G.docx", PrintUlSheet(AppendixKind::CeasingEntity)),
             sheets("P12001_D.docx", PrintFilSheets(kBranches, kWithoutReason)),
             sheets("P12001_E.docx", PrintFilSheets(kRepresentations, kWithoutReason)),
             sheets("P12001_J.docx", PrintFlSheets(kOfficials)), sheets("P12001_Z.docx", PrintUlWithAddrSheet()),
             PrintOkvedPair("P12001_I.docx", "")}};
}

PrintSequence p17001() {
    return {QStringLiteral("p17001.docx"),
            PrintP17001Title(),
            {sheets("P17001_A.docx", PrintUchrUlSheetsP17001()), sheets("P17001_B.docx", PrintFlSheetsP17001()),
             sheets("P17001_V.docx", PrintOfficialSheetsP17001())}};
}

// The markers run from 38 to 47 without a gap: 38 to 40 are flags alone, 41, 43 and 45 are flags
// with their counts at 42, 44 and 46, and 47 is a flag that gates no sheet. PrintP13001Title goes
// on at 48.
PrintSequence p13001() {
    return {QStringLiteral("p13001.docx"),
            PrintP13001Title(),
            {flag(kNameFlag, 38), ifFlag(sheets("p13001_A.docx", PrintNameSheet())),
             flag(kAddressFlag, 39), ifFlag(sheets("p13001_B.docx", PrintLocationSheet())),
             flag(kCapitalFlag, 40), ifFlag(sheets("p13001_V.docx", PrintCapitalSheet())),
             flag(kBranchesFlag, 41, AppendixKind::Branch),
             ifFlag(sheets("P13001_G.docx", PrintFilSheets(kBranches, kWithReason))),
             flag(kRepresentationsFlag, 43, AppendixKind::Representation),
             ifFlag(sheets("P13001_D.docx", PrintFilSheets(kRepresentations, kWithReason))),
             flag(kActivitiesFlag, 45, AppendixKind::Activity),
             ifFlag(PrintOkvedPair("P13001_E.docx", "P13001_J.docx")),
             flag(kOtherFlag, 47)}};
}

// The officials flag at 55 gates three steps: two sets of sheets and the count at 56. A flag step
// put among them would take over the gate of those after it. The register holder flag at 61 has no
// count, so 62 stays free.
PrintSequence p14001() {
    return {QStringLiteral("p14001.docx"),
            PrintP14001Title(),
            {flag(kAddressFlag, 54), ifFlag(sheets("p14001_A.docx", PrintLocationSheet())),
             flag(kOfficialsFlag, 55), ifFlag(sheets("p14001_B.docx", PrintFlSheets(kOfficials))),
             ifFlag(sheets("p14001_V.docx", PrintUlWithAddrSheet())), officialsCount(56),
             flag(kFounderEntitiesFlag, 57, AppendixKind::FounderEntity),
             ifFlag(sheets("p14001_G.docx", PrintUchrUlSheets())),
             flag(kFounderPersonsFlag, 59, AppendixKind::FounderPerson),
             ifFlag(sheets("p14001_D.docx", PrintFlSheets(kFounderPersons))),
             flag(kRegisterHolderFlag, 61), ifFlag(sheets("p14001_E.docx", PrintRegHolderSheet())),
             flag(kActivitiesFlag, 63, AppendixKind::Activity),
             ifFlag(PrintOkvedPair("p14001_J.docx", "p14001_Z.docx")),
             flag(kOtherFlag, 65)}};
}

// The title's KPP cells also fill marker 37, so TemplateMarkers reports 2 for it in this template.
PrintSequence p13002() {
    return {QStringLiteral("p13002.docx"),
            PrintP13002Title(),
            {flag(kBranchesFlag, 37, AppendixKind::Branch),
             ifFlag(sheets("P13002_A.docx", PrintFilSheets(kBranches, kWithReason))),
             flag(kRepresentationsFlag, 39, AppendixKind::Representation),
             ifFlag(sheets("P13002_B.docx", PrintFilSheets(kRepresentations, kWithReason))),
             flag(kOtherFlag, 41)}};
}

}  // namespace

// On false, out keeps what the caller passed in, so test the result before reading it. A kind
// added here must also be added to PrintedKinds, or TemplateMarkers will not count its templates.
bool SequenceOf(long kind, PrintSequence& out) {
    using namespace RegistrationKind;
    switch (kind) {
    case Founding: out = p11001(); return true;
    case Transformation:
    case Merger:
    case Division:
    case SpinOff: out = p12001(); return true;
    case EarlierRegistered: out = p17001(); return true;
    case CharterChange: out = p13001(); return true;
    case DataChange:
    case LiquidationCancel:
    case ErrorCorrection: out = p14001(); return true;
    case ChangeNotice: out = p13002(); return true;
    // An empty step list is a complete plan: the title is printed without appendix sheets or
    // flags.
    case LiquidationDecision: out = {QStringLiteral("p15001.docx"), PrintP15001Title(), {}}; return true;
    case LiquidationCommission:
        out = {QStringLiteral("p15002.docx"), PrintP15002Title(), {sheets("p15002_A.docx", PrintFlSheets(kOfficials))}};
        return true;
    case InterimBalance: out = {QStringLiteral("p15003.docx"), PrintP15003Title(), {}}; return true;
    case Liquidation:
    case CourtLiquidation: out = {QStringLiteral("p16001.docx"), PrintP16001Title(), {}}; return true;
    case JoinedCessation:
    case JoinedCessationAtLocation:
        out = {QStringLiteral("p16003.docx"),
               PrintP16003Title(),
               {sheets("P16003_A.docx", PrintUlSheet(AppendixKind::JoinedToEntity))}};
        return true;
    default: return false;
    }
}

// Kept by hand in step with the cases of SequenceOf. The order does not affect TemplateMarkers,
// which merges by maximum.
std::vector<long> PrintedKinds() {
    using namespace RegistrationKind;
    return {Founding,     Transformation,  Merger,         Division,         SpinOff,
            EarlierRegistered, CharterChange, DataChange, LiquidationCancel, ErrorCorrection,
            ChangeNotice, LiquidationDecision, LiquidationCommission, InterimBalance, Liquidation,
            CourtLiquidation, JoinedCessation, JoinedCessationAtLocation};
}

std::map<QString, std::map<int, int>> TemplateMarkers() {
    std::map<QString, std::map<int, int>> out;
    // Both templates of a pair need this set: the name marker once, and for each row the run from
    // its number marker to its last code cell, both ends included.
    std::map<int, int> activitySheet{{kOrganisationNameMarker, 1}};
    for (int row = 0; row < kActivitiesPerSheet; ++row)
        for (int m = ActivityNumberMarker(row); m <= ActivityCodeLast(row); ++m) activitySheet[m] = 1;
    for (long kind : PrintedKinds()) {
        PrintSequence seq;
        // The result is not tested, which relies on each listed kind having a case. A kind without
        // one would add an entry under an empty file name.
        SequenceOf(kind, seq);
        std::map<int, int> title;
        for (const Block& b : seq.title) CountMarkers(b.fills, title);
        for (const Step& s : seq.steps) {
            switch (s.kind) {
            case StepKind::Flag:
                // Counted whether or not a document has the flag set, since the template must be
                // ready for both.
                ++title[s.marker];
                if (s.countKind != 0) ++title[s.marker + 1];
                break;
            case StepKind::OfficialsCount: ++title[s.marker]; break;
            case StepKind::OkvedPair:
                MergeMax(out[s.templateName], activitySheet);
                if (!s.template2.isEmpty()) MergeMax(out[s.template2], activitySheet);
                break;
            case StepKind::Sheets: {
                std::map<int, int> sheet{{kOrganisationNameMarker, 1}};
                CountMarkers(s.layout.fills, sheet);
                MergeMax(out[s.templateName], sheet);
                break;
            }
            }
        }
        // Within one title the counts add up, but between kinds the larger one wins. p12001.docx
        // is visited four times, and a marker filled once there still counts 1.
        MergeMax(out[seq.titleTemplate], title);
    }
    return out;
}

}  // namespace tolva::print
