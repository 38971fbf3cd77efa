/*
 * Works out how often each marker of a sheet is filled by walking its table of fills, and supplies
 * the shared run of address fills. Outside a branch the counts add up; the two parts of a branch
 * are counted apart and joined by MergeMax, since only one of them applies to a row.
 */
#include "print/SheetLayout.h"

#include <QString>
#include <QStringList>

namespace tolva::print {

void fills::address(std::vector<Fill>& out, int first) {
    static const char* const fields[] = {"idregion", "idraion", "idgorod", "idnasp",
                                         "idstreet", "dom",     "korp",    "kvart"};
    for (int i = 0; i < 8; ++i) out.push_back(text(fields[i], first + i));
}

void MergeMax(std::map<int, int>& into, const std::map<int, int>& other) {
    for (const auto& [m, n] : other)
        if (into[m] < n) into[m] = n;
}

namespace {

int optionCount(const char* options) {
    const QString s = QString::fromUtf8(options);
    // Splitting an empty string would give one empty part, so it is answered with 0 here; "2|5|22"
    // gives 3.
    return s.isEmpty() ? 0 : static_cast<int>(s.split(QLatin1Char('|')).size());
}

void countOne(const Fill& f, std::map<int, int>& c) {
    switch (f.op) {
    case FillOp::Cells:
    case FillOp::DocCells:
    case FillOp::Blanks:
        for (int m = f.first; m <= f.last; ++m) ++c[m];
        break;
    case FillOp::Choice:
    case FillOp::ChoiceNum:
    case FillOp::DocChoice:
        for (int i = 0; i < optionCount(f.options); ++i) ++c[f.first + i];
        break;
    case FillOp::KindChoice:
        for (size_t i = 0; i < f.kinds.size(); ++i) ++c[f.first + static_cast<int>(i)];
        break;
    case FillOp::When:
    case FillOp::Else:
    case FillOp::End:
        break;
    default:
        ++c[f.first];
    }
}

}  // namespace

void CountMarkers(const std::vector<Fill>& fills, std::map<int, int>& counts) {
    std::map<int, int> branchA, branchB;
    int state = 0;  // 0 outside a branch, 1 in its first part, 2 in its other part
    for (const Fill& f : fills) {
        if (f.op == FillOp::When) {
            state = 1;
            // The two maps hold one branch at a time: a When inside another would discard the
            // outer counts, and without an End they never reach the totals.
            branchA.clear();
            branchB.clear();
        } else if (f.op == FillOp::Else) {
            state = 2;
        } else if (f.op == FillOp::End) {
            // A marker filled twice after When and once after Else adds 2, not 3.
            MergeMax(branchA, branchB);
            for (const auto& [m, n] : branchA) counts[m] += n;
            state = 0;
        } else {
            countOne(f, state == 0 ? counts : state == 1 ? branchA : branchB);
        }
    }
}

}  // namespace tolva::print
