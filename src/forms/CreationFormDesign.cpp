// The design of the creation and reorganisation form: its controls row by row, and
// the lists, checks and step orders the form engine runs.
#include "forms/CreationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using enum CreationForm::Button;
using enum CreationForm::Box;
using enum CreationForm::Combo;
using enum CreationForm::CaptionLabel;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;

// Lefts and widths are in twips. Neighbouring controls stand 60 apart, and the right-hand column
// ends at 12480 (4140 + 8340, or 10620 + 1860), which leaves 120 to the window's edge.
constexpr int kWidth = 12600;
constexpr int kCaptionWidth = 5700;   // the captions of the count rows
constexpr int kInputLeft = 4140;      // the input boxes of the name rows
constexpr int kInputWidth = 8340;
// The entry buttons, wide enough for the bold entered mark of "Ввести ФЛ", end with
// the input boxes.
constexpr int kButtonLeft = 10620, kButtonWidth = 1860;
// The left one of two buttons on a row starts 60 after the entered box, which ends at 7980 + 660 =
// 8640, and itself ends at 10560, 60 before kButtonLeft.
constexpr int kSecondButtonLeft = 8700;
constexpr int kWideCaption = 10440;    // the rows with a caption and a button only
constexpr designrows::CountColumns kCounts{.declaredLeft = 5880, .countWidth = 660, .enteredLabelLeft = 6600,
                                       .enteredLabelWidth = 1320, .enteredLeft = 7980,
                                       .entered = ",       введено"};

// The full name is spread over four columns of 255 characters: it takes what they hold.
constexpr int kFullNameLength = 4 * 255;

// The defaults suit a row that holds just a caption and an entry button. A caption that shares its
// row with boxes has to pass its own width, or it would lie over them.
vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kWideCaption) {
    return designrows::label(index, row, caption, left, width);
}

vb::ControlDef entry(int index, int row, int tab, int left = kButtonLeft, const char* caption = designrows::kEnter) {
    return designrows::entry("Command1", index, row, left, kButtonWidth, tab, caption);
}

vb::ControlDef line(int index, int row) { return designrows::rule(index, row, kWidth); }

// A count row: caption, declared box, ", введено", entered box.
void countRow(std::vector<vb::ControlDef>& d, int row, int captionLabel, const char* caption, int declared,
              int enteredLabel, int tab, int captionLeft = 120) {
    // An indented caption gives up in width what it gains on the left, so its right edge stays at
    // 5820: with captionLeft 3120 the width is 5700 - 3000 = 2700.
    d.push_back(label(captionLabel, row, caption, captionLeft, kCaptionWidth - (captionLeft - 120)));
    // The entered box gets the index declared + 1 and is disabled; the user types into the
    // declared box alone, at most 49 characters.
    designrows::countPair(d, kCounts, row, declared, enteredLabel, tab, 49);
}

// Lists the rows of all the registration kinds at once; the layout steps in design() take out
// those a kind does not use. Tab indexes run without a gap from 0 on the authority's button to 36
// on the documents' button, so a new input in between shifts the later ones.
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The registering authority.
    designrows::authorityRow(d, "Command1", kRegOrg);
    // The second argument is the row beneath the rule: here the rule stands at Row(1) - 30 = 795,
    // just under row 0, whose controls end at 765.
    d.push_back(line(0, 1));
    // 1 to 1.5: the legal form and the names.
    d.push_back(label(kOpfCaption, 1, "1. Организационно-правовая форма", 120, 3960));
    d.push_back(designrows::combo(kOpfCombo, 1, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(kOpfCode, 1));
    d.push_back(line(1, 2));
    d.push_back(designrows::clickable(label(kFullNameCaption, 2, "1.1  Полное наименование c ОПФ", 120, 3960)));
    // Two rows high, so the box also covers row 3 and the next controls stand on row 4.
    d.push_back(box(kFullName, 2, kInputLeft, kInputWidth, 2, kFullNameLength, 2));
    d.push_back(line(2, 4));
    d.push_back(label(4, 4, "1.2  Сокращенное", 120, 3960));
    d.push_back(box(kShortName, 4, kInputLeft, kInputWidth, 3, 253));
    d.push_back(label(5, 5, "1.3  Фирменное", 120, 3960));
    d.push_back(box(kFirmName, 5, kInputLeft, kInputWidth, 4, 253));
    d.push_back(label(6, 6, "1.4  На языке народов РФ", 120, 3960));
    d.push_back(box(kPeoplesName, 6, kInputLeft, 3900, 5, 253));
    d.push_back(label(kPeoplesLangCaption, 6, "        Указать на каком", 8100, 2340));
    d.push_back(designrows::combo(kPeoplesLangCombo, 6, 10500, 1980, 6));
    d.push_back(hidden(kPeoplesLang, 6));
    d.push_back(label(8, 7, "1.5  На иностранном языке", 120, 3960));
    d.push_back(box(kForeignName, 7, kInputLeft, 3900, 7, 253));
    d.push_back(label(kForeignLangCaption, 7, "       Указать на каком", 8100, 2340));
    d.push_back(designrows::combo(kForeignLangCombo, 7, 10500, 1980, 8));
    d.push_back(hidden(kForeignLang, 7));
    d.push_back(line(3, 8));
    // 2: the address; 3: the earlier registration.
    d.push_back(label(kAddressCaption, 8, "2. Адрес (место нахождения)"));
    d.push_back(entry(kAddress, 8, 9));
    d.push_back(line(4, 9));
    d.push_back(label(kEarlierRegistrationCaption, 9,
                      "3. Способ образования, Сведения о регистрации до 1 июля 2002 года, ИНН"));
    d.push_back(entry(kEarlierRegistration, 9, 10));
    d.push_back(line(5, 10));
    // 3: the founders, 3.1 legal entities and 3.2 natural persons.
    d.push_back(label(12, 10, "3.  Количество учредителей", 120, 2940));
    // The heading shares row 10 with the first count and ends at 3060, hence the indent. Label 14
    // is the "entered" caption, numbered one after the row's own caption, as in the other count
    // rows.
    countRow(d, 10, kFounderEntitiesCaption, "3.1. Юридических лиц", kFounderEntitiesDeclared, 14, 11, 3120);
    d.push_back(entry(kFounderEntities, 10, 12));
    countRow(d, 11, kFounderPersonsCaption, "3.2. Физических лиц", kFounderPersonsDeclared, 16, 13, 3120);
    d.push_back(entry(kFounderPersons, 11, 14));
    d.push_back(line(6, 12));
    // 4: the register holder.
    d.push_back(label(kRegisterHolderCaption, 12, "4. Сведения о держателе реестра акционерного общества"));
    d.push_back(entry(kRegisterHolder, 12, 15));
    d.push_back(line(7, 13));
    // 5, 5.1 and 6: the reorganisation.
    d.push_back(label(kReorgFormCaption, 13, "5. Форма реорганизации", 120, 2940));
    // The order has to follow the kinds from Transformation to SpinOff, because
    // SelectReorgFormOfKind takes the kind minus Transformation as the option's index: a
    // difference of 1 chooses "слияние".
    const char* forms[] = {"преобразование", "слияние", "разделение", "выделение"};
    const int lefts[] = {3120, 5400, 7440, 9480};
    const int widths[] = {2220, 1980, 1980, 1980};
    for (int i = 0; i < 4; ++i)
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = lefts[i], .top = Row(13),
                     .width = widths[i], .height = kH, .caption = forms[i], .tabIndex = 16 + i});
    d.push_back(label(kCreatedCaption, 14, "5.1. Количество создаваемых юридических лиц", 120, kCaptionWidth));
    d.push_back(box(kCreatedCount, 14, kCounts.declaredLeft, kCounts.countWidth, 20));
    // This row's "entered" caption has a named index because a layout step hides it for
    // EarlierRegistered.
    countRow(d, 15, kReorganisedCaption, "6. Количество реорганизованных юридических лиц ", kReorganisedDeclared,
             kReorganisedEnteredCaption, 21);
    d.push_back(entry(kReorganised, 15, 22));
    d.push_back(line(8, 16));
    // 5: the charter capital.
    d.push_back(label(kCapitalCaption, 16, "5.  Сведения об уставном капитале"));
    d.push_back(entry(kCapital, 16, 23));
    d.push_back(line(9, 17));
    // 8, 8.1 and 8.2: the branches and representative offices.
    d.push_back(label(kDivisionsCaption, 17, "8. Количество обособленных подразделений юридического лица"));
    countRow(d, 18, kBranchesCaption, "8.1. филиалов юридического лица", kBranchesDeclared, 24, 24, 480);
    d.push_back(entry(kBranches, 18, 25));
    countRow(d, 19, kRepresentationsCaption, "8.2. представительств юридического лица", kRepresentationsDeclared, 26,
             26, 480);
    d.push_back(entry(kRepresentations, 19, 27));
    d.push_back(line(10, 20));
    // 6: the persons acting without a power of attorney, or the managing company.
    countRow(d, 20, kOfficialsCaption, "6. Количество лиц, имеющих право без доверенности...", kOfficialsDeclared,
             28, 28);
    // Both buttons of this row report to its one entered box, and each is exclusive with the
    // other.
    d.push_back(entry(kPersons, 20, 29, kSecondButtonLeft, "Ввести ФЛ"));
    d.push_back(entry(kCompany, 20, 30, kButtonLeft, "Ввести ЮЛ"));
    d.push_back(line(11, 21));
    // 7: the farm household; 8: the activities; 9: the applicant; 10: the documents.
    d.push_back(label(kFarmHouseholdCaption, 21, "7. Сведения о создании ЮЛ на базе КФХ"));
    d.push_back(entry(kFarmHousehold, 21, 31));
    d.push_back(line(12, 22));
    countRow(d, 22, kActivitiesCaption, "8. Количество видов экономической деятельности ", kActivitiesDeclared, 31,
             32);
    d.push_back(entry(kActivities, 22, 33));
    d.push_back(line(13, 23));
    d.push_back(label(kApplicantCaption, 23, "9. Сведения о заявителе"));
    d.push_back(entry(kApplicant, 23, 34));
    d.push_back(line(14, 24));
    countRow(d, 24, kDocumentsCaption, "10. Количество документов", kDocumentsDeclared, 34, 35);
    d.push_back(entry(kDocuments, 24, 36));
    return d;
}

using namespace RegistrationKind;
const Kinds kFounding = {OneKind(Founding)};
const Kinds kBeforeJuly2002 = {OneKind(EarlierRegistered)};
// The pair gives the first and the last kind, so Merger and Division are covered too. This holds
// while no other kind's value falls between them.
const Kinds kReorganisation = {{Transformation, SpinOff}};

// Some lists name boxes and captions by enumerator, others by numbers inside strings. The compiler
// does not connect the two, so renumbering an enum in CreationForm.h means changing those strings
// by hand.
FormDesign design() {
    FormDesign f;
    f.windowName = "Vx_P11001";
    f.clientWidth = kWidth;
    // Row 24 is the last one: 9450 + 315 + 90 = 9855. A row added below it needs its number here.
    f.clientHeight = Row(24) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "Option1", "Label1", "Command1"};
    f.dropAfterLayout = 3;
    f.saveMenu = "command2";
    f.exitCaption = "              Выход              ";
    f.loadTag = "[P1001.LoadFromBase]: ";
    f.saveTag = "[P11001.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.hasFormVersion = true;

    f.combos = {{kOpfCombo, kOpfCode, ComboList::Opf},
                {kPeoplesLangCombo, kPeoplesLang, ComboList::LangPeoples},
                {kForeignLangCombo, kForeignLang, ComboList::LangForeign}};
    f.zeroBoxes = "3|8|10";
    // The position strings run parallel to the column lists, and a dash fills in the numbers
    // between its neighbours. For GSob "4|-|6" gives 4, 5, 6, so the nine positions 1, 3, 4, 4, 4,
    // 4, 5, 6, 27 meet nine columns. Box 4 comes four times because the full name is spread over
    // NameP to NameP3. A column added to a list needs its position too.
    f.tables = {
        {.table = "GSob",
         .write = {{kRegOrgId, {"IdRegOrg"}},
                   {kOpfCode, {"idOpf"}},
                   {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {kShortName, {"NameC"}},
                   {kFirmName, {"NameF"}},
                   {kCreatedCount, {"KolP"}}},
         .writePositions = "1|3|4|4|4|4|-|6|27",
         .read = {{kRegOrgId, {"IdRegOrg"}},
                  {kCreatedCount, {"KolP"}}},
         .readPositions = "1|27",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode()},
        {.table = "VxodName",
         .write = {{kOpfCode, {"idOpf"}},
                   {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {kShortName, {"NameC"}},
                   {kFirmName, {"NameF"}},
                   {kPeoplesName, {"NameN"}},
                   {kPeoplesLang, {"idLangN"}},
                   {kForeignName, {"NameI"}},
                   {kForeignLang, {"IdLangI"}}},
         .writePositions = "3|4|4|4|4|-|10"},
    };
    using namespace AppendixKind;
    // ManagingCompany has no pair of its own because it shares the officials' entered box;
    // ShowManagingCompanyCount brings in its count on loading.
    f.countPairs = {
        {kFounderEntitiesDeclared, kFounderEntitiesEntered, FounderEntity, kFounderEntitiesCaption},
        {kFounderPersonsDeclared, kFounderPersonsEntered, FounderPerson, kFounderPersonsCaption},
        {kReorganisedDeclared, kReorganisedEntered, CeasingEntity, kReorganisedCaption},
        {kBranchesDeclared, kBranchesEntered, Branch, kBranchesCaption},
        {kRepresentationsDeclared, kRepresentationsEntered, Representation, kRepresentationsCaption},
        {kOfficialsDeclared, kOfficialsEntered, Official, kOfficialsCaption},
        {kActivitiesDeclared, kActivitiesEntered, Activity, kActivitiesCaption},
        {kDocumentsDeclared, kDocumentsEntered, Document, kDocumentsCaption},
    };
    // The 15 entry buttons are all here. kRegOrg is left out, being a look-up that enters no
    // appendix.
    f.markedButtons = {
        {kAddress, LocationPerson},     {kEarlierRegistration, EarlierRegistration},
        {kFounderEntities, FounderEntity}, {kFounderPersons, FounderPerson},
        {kRegisterHolder, RegisterHolder}, {kReorganised, CeasingEntity},
        {kCapital, Capital},            {kBranches, Branch},
        {kRepresentations, Representation}, {kPersons, Official},
        {kCompany, ManagingCompany},    {kFarmHousehold, FarmHousehold},
        {kActivities, Activity},        {kApplicant, Applicant},
        {kDocuments, Document},
    };
    // The natural persons and the managing company share flag 4, as they are two ways to fill one
    // section.
    f.sectionFlags = {{kAddress, 1},         {kEarlierRegistration, 10}, {kFounderEntities, 5},
                      {kFounderPersons, 6},  {kRegisterHolder, 9},       {kReorganised, 12},
                      {kCapital, 2},         {kBranches, 13},            {kRepresentations, 14},
                      {kPersons, 4},         {kCompany, 4},              {kActivities, 15}};
    f.digitsOnly = "11|16|-|18|20|22|24|26|27";
    f.authorities = {{.idBox = kRegOrgId, .nameBox = kRegOrgName, .codeBox = kRegOrgCode}};
    f.comboDependencies = {{kPeoplesLangCombo, kPeoplesName}};
    f.exclusiveButtons = {{kPersons, kCompany}};
    f.fullNameBox = kFullName;
    f.fullNameLabel = kFullNameCaption;
    f.opfCombo = kOpfCombo;

    f.lookupButtons = {{.button = kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"}};
    using T = EntryTarget;
    // One target can serve several buttons, and VidForm tells them apart: Pril1 gets 0 for
    // founders, 1 for reorganised entities and 2 for the managing company. The limit on entries
    // comes from the declared box or from fixedMax. For reorganised entities the declared count
    // applies to a merger, while the other kinds are held to 1.
    f.entryButtons = {
        {.button = kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = kEarlierRegistration, .target = T::SvedDo},
        {.button = kFounderEntities, .target = T::Pril1, .txtBox = kFounderEntitiesEntered,
         .maxBox = kFounderEntitiesDeclared, .VidForm = 0, .HideHist = true},
        {.button = kFounderPersons, .target = T::Pril4, .txtBox = kFounderPersonsEntered,
         .maxBox = kFounderPersonsDeclared, .VidForm = 3},
        {.button = kRegisterHolder, .target = T::DerReest},
        {.button = kReorganised, .target = T::Pril1, .txtBox = kReorganisedEntered, .maxBox = kReorganisedDeclared,
         .maxKinds = {OneKind(Merger)}, .fixedMax = 1, .VidForm = 1},
        {.button = kCapital, .target = T::Capital},
        {.button = kBranches, .target = T::PrilFil, .txtBox = kBranchesEntered, .maxBox = kBranchesDeclared,
         .VidForm = 0},
        {.button = kRepresentations, .target = T::PrilFil, .txtBox = kRepresentationsEntered,
         .maxBox = kRepresentationsDeclared, .VidForm = 1},
        {.button = kPersons, .target = T::Pril4, .txtBox = kOfficialsEntered, .maxBox = kOfficialsDeclared,
         .VidForm = 0, .confirm = true, .exclusiveWith = kCompany},
        {.button = kCompany, .target = T::Pril1, .txtBox = kOfficialsEntered, .fixedMax = 1, .VidForm = 2,
         .confirm = true, .exclusiveWith = kPersons},
        {.button = kFarmHousehold, .target = T::GKFH},
        {.button = kActivities, .target = T::PrilOKVED, .txtBox = kActivitiesEntered, .maxBox = kActivitiesDeclared},
        {.button = kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = kDocuments, .target = T::PrilDoc, .txtBox = kDocumentsEntered, .maxBox = kDocumentsDeclared},
    };

    // A band takes the rows from the top control's row up to, but without, the bottom control's
    // row. Naming controls instead of coordinates keeps a step independent of where earlier steps
    // have moved the rows.
    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .includeBottom = includeBottom};
    };
    // The enums convert to plain int, so a Box value passed to cmd would compile and refer to a
    // different control.
    const auto cmd = [](int i) { return ControlRef{"Command1", i}; };
    const auto lbl = [](int i) { return ControlRef{"Label1", i}; };
    const auto txt = [](int i) { return ControlRef{"Text1", i}; };
    // For Founding the bands take out row 9, rows 17 to 19 and rows 13 to 15, which leaves 18 of
    // the 25 rows. The band of kCreatedCount starts and ends on the same row, so without
    // includeBottom it would be empty. EarlierRegistered keeps the declared count of reorganised
    // entities, and the Hide step removes the rest of that row.
    f.layout = {
        band({{Founding, SpinOff}}, cmd(kEarlierRegistration), txt(kFounderEntitiesEntered)),
        band({{Transformation, EarlierRegistered}}, lbl(kFarmHouseholdCaption), txt(kActivitiesEntered)),
        band({OneKind(Founding), OneKind(EarlierRegistered)}, lbl(kDivisionsCaption), lbl(kOfficialsCaption)),
        {.op = LayoutOp::Hook, .kinds = kReorganisation, .hook = Hook(&CreationForm::SelectReorgFormOfKind)},
        band({OneKind(Transformation), OneKind(Merger), OneKind(SpinOff)}, txt(kCreatedCount), txt(kCreatedCount),
             true),
        band(kFounding, lbl(kReorgFormCaption), lbl(kCapitalCaption)),
        band(kBeforeJuly2002, lbl(kRegisterHolderCaption), txt(kReorganisedDeclared)),
        band(kBeforeJuly2002, lbl(kCapitalCaption), lbl(kDivisionsCaption)),
        {.op = LayoutOp::Hide,
         .kinds = kBeforeJuly2002,
         .hide = {lbl(kReorganisedEnteredCaption), txt(kReorganisedEntered), cmd(kReorganised)}},
    };

    // Boxes and labels pair up by position: combo 1 goes with caption 7, box 15 with caption 19.
    // Both strings need the same length and order.
    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0|1|2", .labels = "2|7|9"},
        {.op = CheckOp::Texts, .boxes = "11|13|15|17|19|21|23|25", .labels = "13|15|19|23|25|27|30|33"},
    };
    // The range 11 to 26 is eight declared and entered pairs, matched with eight captions. The
    // pairs of a Sections check alternate button and caption. A merger with one reorganised entity
    // entered is refused; two pass.
    f.preSaveCheck = {
        {.op = CheckOp::CountPairs, .boxes = "11|-|26", .labels = "13|15|19|23|25|27|30|33"},
        {.op = CheckOp::Sections,
         .pairs = {kAddress, kAddressCaption, kCapital, kCapitalCaption, kApplicant, kApplicantCaption, kDocuments,
                   kDocumentsCaption}},
        {.op = CheckOp::Sections, .kinds = kReorganisation, .pairs = {kReorganised, kReorganisedCaption}},
        {.op = CheckOp::Sections, .kinds = kBeforeJuly2002,
         .pairs = {kEarlierRegistration, kEarlierRegistrationCaption}},
        {.op = CheckOp::Text, .box = kFullName, .label = kFullNameCaption},
        {.op = CheckOp::Opf, .box = kOpfCombo, .label = kOpfCaption},
        {.op = CheckOp::AtLeast, .kinds = {OneKind(Merger)}, .box = kReorganisedEntered, .label = kReorganisedCaption,
         .atLeast = 2,
         .message = "Количесвто реорганизованных юр. лиц должно быть не менее 2-х!"},
    };

    // ClearForm comes before LoadFromBase, or it would wipe the loaded values. RefreshForm comes
    // after both, since it selects the combo entries by the loaded codes.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},    {StartOp::Layout},
               {StartOp::TrimEditable},  {StartOp::Caption},       {StartOp::SetupSaveMenu},
               {StartOp::ClearForm},     {StartOp::LoadFromBase},  {StartOp::EnableControls},
               {StartOp::RefreshForm}};
    // The hook tests the officials' entered box, so ShowCounts has to fill it first; in the
    // reverse order ShowCounts would write over the managing company's count.
    f.load = {{LoadOp::ReadTables},
              {LoadOp::ShowCounts},
              {LoadOp::Hook, Hook(&CreationForm::ShowManagingCompanyCount)},
              {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Authorities}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo},
                 {RefreshOp::ExclusiveButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

// The design is built on the first call and lives until the program ends, so the forms share one
// object and the reference stays valid. design() reads the Kinds constants above, so the first
// call must not come from another file's static initialiser, which may run before they are set.
const FormDesign& CreationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
