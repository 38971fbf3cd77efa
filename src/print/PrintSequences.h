#pragma once
// Which sheets the application of each registration kind prints, in order: its title
// sheet, its appendix sheets, and the section flags put on the title.
#include <QString>
#include <map>
#include <vector>

#include "print/AppendixLayouts.h"
#include "print/TitleLayouts.h"

namespace tolva::print {

enum class StepKind {
    Sheets,          // a sheet procedure (PrintUchrUlSheets, PrintFlSheets, ...) with its template
    OkvedPair,       // PrintOkvedPair: PrintOkvedSheets of template (IdTYPE below 2), then of template2 (IdTYPE 2)
    Flag,            // MarkSheetFlag: a section flag (and a declared count) on the title
    OfficialsCount,  // the declared number of officials' sheets (else of managing entities) on the title
};

struct Step {
    StepKind kind = StepKind::Sheets;
    QString templateName;
    QString template2;
    SheetLayout layout;
    int flag = 0;            // the section flag's number
    int marker = 0;          // where the flag goes
    long countKind = 0;      // the appendix kind whose declared count goes to marker + 1
    bool ifFlag = false;     // runs only when the last flag step found its flag set
};

// The steps of a registration kind: its title sheet (one of the PrintP…Title tables)
// from its template, then the appendix and flag steps in order.
struct PrintSequence {
    QString titleTemplate;
    std::vector<Block> title;
    std::vector<Step> steps;
};

// The sequence of a kind; false for a kind that prints nothing.
bool SequenceOf(long registrationKind, PrintSequence& out);
// Every registration kind that has a sequence.
std::vector<long> PrintedKinds();

// The markers each template must hold, by file name, each as often as it is filled.
std::map<QString, std::map<int, int>> TemplateMarkers();

}  // namespace tolva::print
