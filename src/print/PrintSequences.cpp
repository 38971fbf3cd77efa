#include "print/PrintSequences.h"

#include <QStringLiteral>

namespace tolva::print {

namespace {

Step sheets(const char* tmpl, SheetLayout layout, bool ifFlag = false) {
    Step s;
    s.kind = StepKind::Sheets;
    s.templateName = QString::fromLatin1(tmpl);
    s.layout = std::move(layout);
    s.ifFlag = ifFlag;
    return s;
}

Step activities(const char* a, const char* b, bool ifFlag = false) {
    Step s;
    s.kind = StepKind::Activities;
    s.templateName = QString::fromLatin1(a);
    s.template2 = QString::fromLatin1(b);
    s.ifFlag = ifFlag;
    return s;
}

Step flag(int num, int marker, long countKind = 0) {
    Step s;
    s.kind = StepKind::Flag;
    s.flag = num;
    s.marker = marker;
    s.countKind = countKind;
    return s;
}

Step officialsCount(int marker) {
    Step s;
    s.kind = StepKind::OfficialsCount;
    s.marker = marker;
    s.ifFlag = true;
    return s;
}

PrintSequence p11001() {
    return {QStringLiteral("p11001.docx"),
            P11001Title(),
            {sheets("p11001_A.docx", FounderEntitySheet()), sheets("p11001_B.docx", PersonSheet(0)),
             sheets("P11001_V.docx", RegisterHolderSheet()), sheets("P11001_G.docx", PersonSheet(1)),
             sheets("P11001_D.docx", ManagingEntitySheet()), sheets("P11001_E.docx", FarmHouseholdSheet()),
             activities("P11001_J.docx", "")}};
}

PrintSequence p12001() {
    return {QStringLiteral("p12001.docx"),
            P12001Title(),
            {sheets("p12001_A.docx", FounderEntitySheet()), sheets("p12001_B.docx", PersonSheet(0)),
             sheets("p12001_V.docx", RegisterHolderSheet()), sheets("p12001_G.docx", EntitySheet(100046)),
             sheets("P12001_D.docx", UnitSheet(0, false)), sheets("P12001_E.docx", UnitSheet(1, false)),
             sheets("P12001_J.docx", PersonSheet(1)), sheets("P12001_Z.docx", ManagingEntitySheet()),
             activities("P12001_I.docx", "")}};
}

PrintSequence p17001() {
    return {QStringLiteral("p17001.docx"),
            P17001Title(),
            {sheets("P17001_A.docx", FounderEntitySheetP17001()), sheets("P17001_B.docx", FounderPersonSheetP17001()),
             sheets("P17001_V.docx", OfficialSheetP17001())}};
}

PrintSequence p13001() {
    return {QStringLiteral("p13001.docx"),
            P13001Title(),
            {flag(0, 38), sheets("p13001_A.docx", NamesSheet(), true), flag(1, 39),
             sheets("p13001_B.docx", LocationSheet(), true), flag(2, 40),
             sheets("p13001_V.docx", CapitalSheet(), true), flag(13, 41, 100080),
             sheets("P13001_G.docx", UnitSheet(0, true), true), flag(14, 43, 100081),
             sheets("P13001_D.docx", UnitSheet(1, true), true), flag(15, 45, 100090),
             activities("P13001_E.docx", "P13001_J.docx", true), flag(3, 47)}};
}

PrintSequence p14001() {
    return {QStringLiteral("p14001.docx"),
            P14001Title(),
            {flag(1, 54), sheets("p14001_A.docx", LocationSheet(), true), flag(4, 55),
             sheets("p14001_B.docx", PersonSheet(1), true), sheets("p14001_V.docx", ManagingEntitySheet(), true),
             officialsCount(56), flag(5, 57, 100044), sheets("p14001_G.docx", FounderEntitySheet(), true),
             flag(6, 59, 100045), sheets("p14001_D.docx", PersonSheet(0), true), flag(9, 61),
             sheets("p14001_E.docx", RegisterHolderSheet(), true), flag(15, 63, 100090),
             activities("p14001_J.docx", "p14001_Z.docx", true), flag(3, 65)}};
}

PrintSequence p13002() {
    return {QStringLiteral("p13002.docx"),
            P13002Title(),
            {flag(13, 37, 100080), sheets("P13002_A.docx", UnitSheet(0, true), true), flag(14, 39, 100081),
             sheets("P13002_B.docx", UnitSheet(1, true), true), flag(3, 41)}};
}

}  // namespace

bool SequenceOf(long kind, PrintSequence& out) {
    switch (kind) {
    case 100001: out = p11001(); return true;
    case 100002:
    case 100003:
    case 100004:
    case 100005: out = p12001(); return true;
    case 100006: out = p17001(); return true;
    case 100007: out = p13001(); return true;
    case 100008:
    case 100026:
    case 100054: out = p14001(); return true;
    case 100009: out = p13002(); return true;
    case 100010: out = {QStringLiteral("p15001.docx"), P15001Title(), {}}; return true;
    case 100011:
        out = {QStringLiteral("p15002.docx"), P15002Title(), {sheets("p15002_A.docx", PersonSheet(1))}};
        return true;
    case 100013: out = {QStringLiteral("p15003.docx"), P15003Title(), {}}; return true;
    case 100018:
    case 100019: out = {QStringLiteral("p16001.docx"), P16001Title(), {}}; return true;
    case 100027:
    case 100028:
        out = {QStringLiteral("p16003.docx"), P16003Title(), {sheets("P16003_A.docx", EntitySheet(100069))}};
        return true;
    default: return false;
    }
}

std::vector<long> PrintedKinds() {
    return {100001, 100002, 100003, 100004, 100005, 100006, 100007, 100008, 100026, 100054,
            100009, 100010, 100011, 100013, 100018, 100019, 100027, 100028};
}

std::map<QString, std::map<int, int>> TemplateMarkers() {
    std::map<QString, std::map<int, int>> out;
    std::map<int, int> activitySheet{{1, 1}};
    for (int row = 0; row < kActivitiesPerSheet; ++row)
        for (int m = ActivityNumberMarker(row); m <= ActivityCodeLast(row); ++m) activitySheet[m] = 1;
    for (long kind : PrintedKinds()) {
        PrintSequence seq;
        SequenceOf(kind, seq);
        std::map<int, int> title;
        for (const Block& b : seq.title) CountMarkers(b.fills, title);
        for (const Step& s : seq.steps) {
            switch (s.kind) {
            case StepKind::Flag:
                ++title[s.marker];
                if (s.countKind != 0) ++title[s.marker + 1];
                break;
            case StepKind::OfficialsCount: ++title[s.marker]; break;
            case StepKind::Activities:
                MergeMax(out[s.templateName], activitySheet);
                if (!s.template2.isEmpty()) MergeMax(out[s.template2], activitySheet);
                break;
            case StepKind::Sheets: {
                std::map<int, int> sheet{{1, 1}};
                CountMarkers(s.layout.fills, sheet);
                MergeMax(out[s.templateName], sheet);
                break;
            }
            }
        }
        MergeMax(out[seq.titleTemplate], title);
    }
    return out;
}

}  // namespace tolva::print
