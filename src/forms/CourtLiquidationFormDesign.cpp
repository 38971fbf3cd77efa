// The design of the court liquidation form: its controls row by row, and the lists,
// checks and step orders the form engine runs.
#include "forms/CourtLiquidationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using designrows::box;
using designrows::kH;
using designrows::label;
using designrows::Row;

// Rows end at 10080, leaving 120 at the right: the search button at 8340 + 1740 and the full name
// at 3240 + 6840.
constexpr int kWidth = 10200;
constexpr int kButtonWidth = 1620;
// The entry buttons stand at the left here and end at 120 + 1620 = 1740, so the caption starts 120
// after them. It ends at 4860, 120 before the declared count.
constexpr int kEntryCaptionLeft = 1860, kEntryCaptionWidth = 3000;
// Declared count from 4980 to 5700, caption from 5760 to 7200, entered count from 7260 to 7980,
// with 60 between neighbours.
constexpr designrows::CountColumns kCounts{.declaredLeft = 4980, .countWidth = 720, .enteredLabelLeft = 5760,
                                           .enteredLabelWidth = 1440, .enteredLeft = 7260,
                                           .entered = ",       введено"};

// In this form the entry buttons are the Command1 array and the search button is Command, the
// reverse of the change form. f.entryArray and f.lookupArray follow suit.
vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command1", index, row, 120, kButtonWidth, tab);
}

// Takes two label numbers, captionLabel and the one after it, and tab stops from tab on; the
// callers below start two stops apart.
void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption,
              int declared, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kEntryCaptionLeft, kEntryCaptionWidth));
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, 5);
}

std::vector<vb::ControlDef> controls() {
    using F = CourtLiquidationForm;
    std::vector<vb::ControlDef> d;
    // The separator along the top edge.
    d.push_back(designrows::rule(0, 0, kWidth));
    d.push_back(label(F::kOgrnCaption, 0, "Основной государственный регистрационный номер (ОГРН)", 120, 6060));
    d.push_back(box(F::kOgrn, 0, 6240, 1980, 0, 13));
    d.push_back(designrows::button("Command", F::kSearchByOgrn, 0, 8340, 1740, "Поиск  ЮЛ >>", 1));
    d.push_back(label(F::kFullNameCaption, 1, "Полное наименование c ОПФ", 120, 3000));
    // The box is two rows high, so it covers row 2 and the managers start at row 3.
    d.push_back(box(F::kFullName, 1, 3240, 6840, 2, 1020, 2));
    countRow(d, 3, F::kManagers, F::kManagersCaption, "Количество управляющих", F::kManagersDeclared, 3);
    countRow(d, 4, F::kDocuments, F::kDocumentsCaption, "Количество документов", F::kDocumentsDeclared, 5);
    // The applicant is a single record without counts, so the row is put together by hand instead
    // of through countRow.
    d.push_back(entry(F::kApplicant, 5, 7));
    d.push_back(label(F::kApplicantCaption, 5, "Сведения о заявителе ", kEntryCaptionLeft, 6000));
    return d;
}

FormDesign design() {
    using F = CourtLiquidationForm;
    FormDesign f;
    f.windowName = "vx_LikvSud";
    f.clientWidth = kWidth;
    // Row 5, the applicant's, is the last; a row added below it has to be used here as well.
    f.clientHeight = Row(5) + kH + 90;
    f.controls = controls();
    f.editable = {"Text1", "Command", "Label1", "Command1"};
    f.dropAfterLayout = 2;
    f.saveMenu = "command2";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command1";
    f.lookupArray = "Command";
    f.saveTag = "[vx_LikvSud.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.logFailedStep = true;
    f.preSaveBoxesOnly = true;

    // The positions match the columns in order: box 1 four times for the parts of the full name,
    // then box 0 for the OGRN.
    f.tables = {{.table = "GSob",
                 .write = {{F::kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {F::kOgrn, {"OsnRegNum"}}},
                 .writePositions = "1|1|1|1|0",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    // The applicant is left out because it has no count boxes; it appears only among the marked
    // buttons.
    f.countPairs = {{F::kManagersDeclared, F::kManagersEntered, AppendixKind::Official, F::kManagersCaption},
                    {F::kDocumentsDeclared, F::kDocumentsEntered, AppendixKind::Document, F::kDocumentsCaption}};
    f.markedButtons = {{F::kManagers, AppendixKind::Official},
                       {F::kDocuments, AppendixKind::Document},
                       {F::kApplicant, AppendixKind::Applicant}};
    f.sectionFlags = {{F::kManagers, 4}};
    // The OGRN and the two declared counts. The full name is box 1 and takes any text.
    f.digitsOnly = "0|2|4";
    f.fullNameBox = F::kFullName;
    f.searchGuardBox = F::kOgrn;

    // The search brings the full name alone; the form is not refreshed after it.
    f.lookupButtons = {{.button = F::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = "*|*|*|1|*|*|*",
                        .ogrnBox = F::kOgrn, .lengthBox = F::kOgrn}};
    using T = EntryTarget;
    // Managers and applicant open the same target, so VidForm tells them apart, 0 and 2. The
    // applicant has no count boxes and is limited to one by fixedMax.
    f.entryButtons = {
        {.button = F::kManagers, .target = T::Pril4, .txtBox = F::kManagersEntered, .maxBox = F::kManagersDeclared,
         .VidForm = 0},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = F::kDocumentsEntered,
         .maxBox = F::kDocumentsDeclared},
        {.button = F::kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
    };

    using namespace RegistrationKind;
    // Only the bankruptcy opening and a court's decision keep the managers' row.
    f.layout = {{.op = LayoutOp::Band,
                 .kinds = {OneKind(BankruptcyLiquidation), OneKind(BankruptcyStopped),
                           OneKind(CourtDecisionLiquidation), OneKind(AssociationBan), OneKind(ReligiousBan),
                           OneKind(InvalidRegistration)},
                 .top = {"Text1", F::kManagersDeclared},
                 .bottom = {"Text1", F::kDocumentsDeclared}}};

    // Box and label numbers coincide here: 1 is the full name, 2 and 4 are the declared counts
    // with their captions.
    f.inputCheck = {
        {.op = CheckOp::Ogrn, .box = F::kOgrn, .label = F::kOgrnCaption},
        {.op = CheckOp::Texts, .boxes = "1|2|4", .labels = "1|2|4"},
    };
    // The run "2|-|5" means boxes 2, 3, 4 and 5, which makes two pairs of declared and entered
    // counts, with the labels 2 and 4. With atLeast at 1, an entered count of 0 fails. The
    // applicant has no count to compare, so its check goes by the button.
    f.preSaveCheck = {
        {.op = CheckOp::NotEmpty, .box = F::kOgrn, .message = "Не введён ОГРН!"},
        {.op = CheckOp::NotEmpty, .box = F::kFullName, .message = "Не введёно наименование!"},
        // Of the bankruptcies only the opening of the proceedings needs its manager.
        {.op = CheckOp::Below, .kinds = {OneKind(Bankruptcy)}, .box = F::kManagersEntered, .atLeast = 1,
         .message = "Сведения о конкурсном управляющем не введены!"},
        {.op = CheckOp::CountPairs, .boxes = "2|-|5", .labels = "2|4"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе!", .button = F::kApplicant},
        {.op = CheckOp::Below, .box = F::kDocumentsEntered, .atLeast = 1,
         .message = "Сведения об представленных документах не введены!"},
    };

    // The window is new at every Start: its boxes start empty without a clearing step.
    f.start = {{StartOp::BuildEditable}, {StartOp::Caption},     {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm}, {StartOp::SetupSaveMenu}};
    // The tables are read first, as the later steps only show what is stored.
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // No combo, picker or authority box exists in this form, so nothing has to be carried over
    // from hidden boxes.
    f.refresh = {{RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    // The last step belongs to f.sectionFlags, which names the managers' button.
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

// Built once, on the first call, and shared by every later form; the reference stays valid until
// the program ends.
const FormDesign& CourtLiquidationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
