// The design of the change form: its controls row by row, and the lists, checks and
// step orders the form engine runs.
#include "forms/ChangeForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using enum ChangeForm::Button;
using enum ChangeForm::Lookup;
using enum ChangeForm::Box;
using enum ChangeForm::Combo;
using enum ChangeForm::Picker;
using enum ChangeForm::Flag;
using enum ChangeForm::CaptionLabel;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

// Columns that reach the right edge end at kRight, which leaves the same 120 margin as on the
// left: 14400 - 120 = 14280.
constexpr int kWidth = 14400;
constexpr int kRight = kWidth - 120;

// Section 1: the name rows' input boxes, and the identifier rows'.
constexpr int kNameLeft = 4260;
// The captions beside these boxes are kIdLeft - 180 wide from 120, so they end at 6840, 60 short
// of the box. kNameLeft works the same way: its captions end at 4200 and the boxes start at 4260.
constexpr int kIdLeft = 6900;

// Section 3: flag, caption, count pair, entry buttons.
constexpr int kFlagLeft = 120, kFlagWidth = 270;
// The flag ends at 120 + 270 = 390, so the caption starts 30 after it. At full width the caption
// ends at 6300, 60 before the count caption at 6360; a wider one would run into it.
constexpr int kRowCaptionLeft = 420, kRowCaptionWidth = 5880;
// The captions of the founders' rows are cut to 3660 - 420 - 60 = 3180 to make room for this flag,
// which ends at 5640 and so stays clear of the count caption.
constexpr int kAbsentLeft = 3660, kAbsentWidth = 1980;  // the "absent" flags of the founders' rows
constexpr int kCountLabelLeft = 6360, kCountLabelWidth = 1200;
// The columns follow one another without overlap: declared count from 7560 to 8340, the caption
// between from 8400 to 9420, entered count from 9480 to 10260. The first button starts at 10320,
// so widening one column means moving those after it.
constexpr designrows::CountColumns kCounts{.declaredLeft = 7560, .countWidth = 780, .enteredLabelLeft = 8400,
                                           .enteredLabelWidth = 1020, .enteredLeft = 9480, .entered = ",   введено"};
// The usual column of the entry buttons, 1860 wide.
constexpr int kButtonLeft = 12420, kButtonWidth = kRight - kButtonLeft;
// The extra column for a row with two entry buttons; it ends at 12300, 120 before the usual one.
constexpr int kFirstButtonLeft = 10320, kFirstButtonWidth = 1980;
// The documents' caption is longer than "Количество".
constexpr int kDocumentsLabelLeft = 5940;

// The rows, top to bottom.
enum RowNo {
    // The order here is the order on the screen, since Row() turns these numbers into tops. The
    // full name takes rows 3 and 4, so rOgrn skips to 5. A row added in the middle pushes the
    // later ones down; rDocuments has to stay last, because design() takes the window height from
    // it.
    rAuthority, rHeading1, rOpf, rFullName, rOgrn = rFullName + 2, rDate, rOldAuthority, rInnKpp,
    rHeading2, rReason0, rReason1, rReason2, rNumber,
    rHeading3, r31, r32, r33, r34, r35, r36, r37, r38, r39, r310, r311, r312, r313, rOther,
    rArticle, rLawCaption, rArticleNote,
    rApplicant, rDocuments
};

// The default width suits a caption starting at 120 (120 + 14160 = 14280); one that starts further
// right must pass its own. A clickable caption also needs its link in design(), either in
// flagCaptions or as fullNameLabel.
vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kRight - 120,
                     bool clickable = false) {
    const vb::ControlDef d = designrows::label(index, row, caption, left, width);
    return clickable ? designrows::clickable(d) : d;
}

// The array name must agree with f.entryArray. The index is the number by which entryButtons,
// markedButtons, flagSections and the layout steps find the button.
vb::ControlDef entry(int index, int row, int tab, const char* caption = designrows::kEnter, int left = kButtonLeft,
                     int width = kButtonWidth) {
    return designrows::entry("Command", index, row, left, width, tab, caption);
}

// Lookup buttons form an array of their own, so their indexes may repeat those of the entry
// buttons. The name must agree with f.lookupArray.
vb::ControlDef lookup(int index, int row, int left, int width, const char* caption, int tab) {
    return designrows::button("Command1", index, row, left, width, caption, tab);
}

// The caption is empty by default because a change row puts its text in a separate label; only the
// "absent" flags carry their own text.
vb::ControlDef flag(int index, int row, int tab, int left = kFlagLeft, int width = kFlagWidth,
                    const char* caption = "") {
    return designrows::check("check", index, row, left, width, tab, caption);
}

vb::ControlDef rule(int index, int row) { return designrows::rule(index, row, kWidth); }

// A count pair after its caption ("Количество" or "По заявлению").
void countPair(std::vector<vb::ControlDef>& d, int row, int captionLabel, const char* caption, int declared,
               int tab, int captionLeft = kCountLabelLeft) {
    // The caption fills the space up to the declared box: 7560 - 6360 = 1200 by default, and 1620
    // for the documents, whose caption starts at 5940.
    d.push_back(label(captionLabel, row, caption, captionLeft, kCounts.declaredLeft - captionLeft));
    // The caption of the entered count takes captionLabel + 1, so that label number has to be
    // free. Only the declared box is passed; design() relies on the entered box being declared +
    // 1.
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab, 6);
}

// A change row: its flag, its clickable caption, its entry button.
void changeRow(std::vector<vb::ControlDef>& d, int row, int flagIndex, int captionLabel, const char* caption,
               int button, int tab, int captionWidth = kRowCaptionWidth) {
    // The flag takes tab and the button tab + 2. The stop between them is left for a count pair.
    d.push_back(flag(flagIndex, row, tab));
    d.push_back(label(captionLabel, row, caption, kRowCaptionLeft, captionWidth, true));
    // A negative number means that the row has no button of its own from here: the caller adds one
    // after the count pair, or, as for the officials, two.
    if (button >= 0) d.push_back(entry(button, row, tab + 2));
}

// The rest of the design finds a control by its array name and index, so a row can be moved here
// without touching anything else. Renumbering is different: position strings such as
// "5|7|8|4|3|6|*" in design() hold plain box numbers and would then point at the wrong boxes.
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The registering authority.
    d.push_back(label(0, rAuthority, "Наименование регистрирующего органа", 120, kNameLeft - 180));
    d.push_back(shown(kRegOrgName, rAuthority, kNameLeft, 5700));
    // Of the three authority boxes only this one is written to the table, as IdRegOrg. The name
    // and the code are for display and are tied to the id by f.authorities.
    d.push_back(hidden(kRegOrgId, rAuthority));
    d.push_back(lookup(kRegOrg, rAuthority, kNameLeft + 5820, 1260, "Выбор >>", 0));
    d.push_back(label(1, rAuthority, "Код", kNameLeft + 7200, 480));
    d.push_back(shown(kRegOrgCode, rAuthority, kNameLeft + 7740, kRight - kNameLeft - 7740));
    d.push_back(rule(1, rHeading1));

    // 1: the entity as the register holds it.
    d.push_back(label(2, rHeading1,
                      "1. Сведения о юридическом лице в Едином государственном реестре юридических лиц "));
    d.push_back(label(kOpfCaption, rOpf, "1.1. Организационно-правовая форма", 120, kNameLeft - 180));
    // The combo shows the choice, but the hidden box after it holds the code that is written to
    // IdOpf; f.combos pairs the two.
    d.push_back(designrows::combo(kOpfCombo, rOpf, kNameLeft, kRight - kNameLeft, 1));
    d.push_back(hidden(kOpfCode, rOpf));
    d.push_back(label(kFullNameCaption, rFullName, "1.2.  Полное наименование c ОПФ", 120, kNameLeft - 180, true));
    // One box feeds four columns, NameP to NameP3. It is two rows high, which is why no row
    // constant stands for row 4.
    d.push_back(box(kFullName, rFullName, kNameLeft, kRight - kNameLeft, 2, 1020, 2));
    d.push_back(label(kOgrnCaption, rOgrn, "1.3.  Основной государственный регистрационный номер (ОГРН)", 120,
                      kIdLeft - 180));
    // The limit of 13 is the length of a legal entity's OGRN. Besides being stored, the box feeds
    // the search button beside it and the Ogrn and Activities checks.
    d.push_back(box(kOgrn, rOgrn, kIdLeft, 1800, 3, 13));
    d.push_back(lookup(kSearchByOgrn, rOgrn, kIdLeft + 1920, 1500, "Поиск ЮЛ >>", 4));
    d.push_back(label(kRegDateCaption, rDate, "1.4.  Дата регистрации", 120, kIdLeft - 180));
    // The user works with the picker, while the hidden kRegDate box is what the table reads and
    // writes. The checks use both: Date looks at the picker, DateWarning at the box.
    d.push_back(designrows::picker(kRegDatePicker, rDate, kIdLeft, 5));
    d.push_back(hidden(kRegDate, rDate));
    // The second authority of an older layout: removed on opening, its id carried through.
    d.push_back(shown(kOldRegOrgName, rOldAuthority, kIdLeft, 5400));
    d.push_back(label(kOldRegOrgCaption, rOldAuthority, "2.3. Наименование регистрирующего органа", 120,
                      kIdLeft - 180));
    // This box is the source of the IdRegOrg1 column in the GSob table, so it must stay in the
    // design although its row leaves the window.
    d.push_back(hidden(kOldRegOrgId, rOldAuthority));
    d.push_back(lookup(kOldRegOrg, rOldAuthority, kIdLeft + 5520, 1200, "Выбор >>", 6));
    d.push_back(label(kInnKppCaption, rInnKpp, "1.5. ИНН/КПП", 120, kIdLeft - 180));
    // A legal entity's INN has 10 digits, and the KPP on the same row has 9.
    d.push_back(box(kInn, rInnKpp, kIdLeft, 1500, 7, 10));
    // A slash between INN and KPP: top gives its lower end and the negative height carries it
    // upwards. It spans 8550 to 8670, 150 clear of the INN box ending at 8400 and of the KPP box
    // starting at 8820.
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = kIdLeft + 1650, .top = Row(rInnKpp) + kH - 30,
                 .width = 120, .height = -(kH - 60)});
    d.push_back(box(kKpp, rInnKpp, kIdLeft + 1920, 1380, 8, 9));
    d.push_back(lookup(kSearchByInn, rInnKpp, kIdLeft + 3420, 1500, "Поиск ЮЛ >>", 9));
    d.push_back(rule(2, rHeading2));

    // 2: the reason of the changes, and the number of the erroneous record.
    d.push_back(label(kReasonCaption, rHeading2, "2. Причина внесения изменений"));
    const char* reasons[] = {
        "2.1. Изменение сведений о юридическом лице, не связанных с внесением изменений в учредительные документы",
        "2.2. Принятие решения об отмене ранее принятого решения о ликвидации юридического лица",
        "2.3. Изменение сведений о юридическом лице, в случае ошибок, допущенной заявителем"};
    // Index, row and tab stop all follow from i, giving tab stops 10 to 12. The record number's
    // combo has 13, so a fourth reason would need the later stops and rows moved.
    for (int i = 0; i < 3; ++i)
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = 360, .top = Row(rReason0 + i),
                     .width = kRight - 360, .height = kH, .caption = reasons[i], .tabIndex = 10 + i});
    d.push_back(label(kRecordNumberCaption, rNumber, "ОГРН или ГРН", 660, 1560));
    // Style 0 is Visual Basic's combo with an editable text part, so a number can be typed as well
    // as picked.
    d.push_back({.kind = Kind::ComboBox, .name = "Combo1", .index = kRecordNumberCombo, .left = 2280,
                 .top = Row(rNumber), .width = 2400, .height = kH, .tabIndex = 13, .style = 0});
    // What the combo holds is kept in two hidden boxes, the text here and its code in the next;
    // they are saved as TextQ and Num2, and f.typedCombos links them to the combo.
    d.push_back(hidden(kRecordNumber, rNumber, 13));
    d.push_back(hidden(kRecordNumberCode, rNumber, 13));
    d.push_back(rule(3, rHeading3));

    // 3: the data being changed, one row each with its flag.
    d.push_back(label(kChangesCaption, rHeading3, "3. Изменения вносятся в"));
    changeRow(d, r31, kAddressFlag, kAddressCaption, "3.1. сведения об адресе ", kAddress, 20);
    changeRow(d, r32, kOfficialsFlag, kOfficialsCaption, "3.2. Должностных лицах ЮЛ", -1, 23);
    countPair(d, r32, kOfficialsCount, "Количество", kOfficialsDeclared, 24);
    // Both buttons of this row share one pair of counts, and either persons or a company may be
    // entered, not both; see exclusiveButtons.
    d.push_back(entry(kPersons, r32, 25, "Ввести ФЛ", kFirstButtonLeft, kFirstButtonWidth));
    d.push_back(entry(kCompany, r32, 26, "Ввести ЮЛ"));
    changeRow(d, r33, kNamesFlag, kNamesCaption, "3.3. сведения о наименовании", kNames, 27);
    changeRow(d, r34, kFoundersUlFlag, kFoundersUlCaption, "3.4. состав учредителей ЮЛ", -1, 30,
              kAbsentLeft - kRowCaptionLeft - 60);
    // The "absent" flag takes the stop that a count pair usually has, so here the pair moves to 32
    // and the button to 33.
    d.push_back(flag(kFoundersUlAbsent, r34, 31, kAbsentLeft, kAbsentWidth, "Отсутствуют"));
    countPair(d, r34, kFoundersUlCount, "Количество", kFoundersUlDeclared, 32);
    d.push_back(entry(kFoundersUl, r34, 33));
    changeRow(d, r35, kFoundersFlFlag, kFoundersFlCaption, "3.5. состав учредителей ФЛ", -1, 34,
              kAbsentLeft - kRowCaptionLeft - 60);
    d.push_back(flag(kFoundersFlAbsent, r35, 35, kAbsentLeft, kAbsentWidth, "Отсутствуют"));
    countPair(d, r35, kFoundersFlCount, "Количество", kFoundersFlDeclared, 36);
    d.push_back(entry(kFoundersFl, r35, 37));
    changeRow(d, r36, kRegisterHolderFlag, kRegisterHolderCaption, "3.6. сведения о держателе реестра акционеров",
              kRegisterHolder, 38);
    changeRow(d, r37, kCapitalFlag, kCapitalCaption, "3.7. сведения об уставном капитале ", kCapital, 41);
    changeRow(d, r38, kEarlierRegistrationFlag, kEarlierRegistrationCaption,
              "3.8. сведения о регистрации до 01.07.2002г.", kEarlierRegistration, 44);
    // Rows of one shape, differing only in numbers and text. Each caption number needs the next
    // two label numbers free: with the caption at 25, the count caption is 26 and the caption of
    // the entered count 27.
    const struct {
        int row, flag, caption;
        const char* text;
        int declared, button;
    } counted[] = {
        {r39, kOtherApplicantsFlag, kOtherApplicantsCaption, "3.9. сведения о заявителях при иных видах регистрации ",
         kOtherApplicantsDeclared, kOtherApplicants},
        {r310, kSuccessionFlag, kSuccessionCaption, "3.10. сведения о правопреемстве", kSuccessionDeclared,
         kSuccession},
        {r311, kBranchesFlag, kBranchesCaption, "3.11. сведения о филиалах юридического лица", kBranchesDeclared,
         kBranches},
        {r312, kRepresentationsFlag, kRepresentationsCaption, "3.12. сведения о представительствах юридического лица",
         kRepresentationsDeclared, kRepresentations},
        {r313, kActivitiesFlag, kActivitiesCaption, "3.13. сведения о видах экономической деятельности",
         kActivitiesDeclared, kActivities},
    };
    // Each row uses three stops, so the flags get 47, 50, 53, 56 and 59, and tab is left at 62 for
    // the flag that follows the loop.
    int tab = 47;
    for (const auto& c : counted) {
        changeRow(d, c.row, c.flag, c.caption, c.text, -1, tab);
        countPair(d, c.row, c.caption + 1, "Количество", c.declared, tab + 1);
        d.push_back(entry(c.button, c.row, tab + 2));
        tab += 3;
    }
    // This row has neither button nor counts, and no entry in flagSections: ticking it brings up
    // nothing more.
    changeRow(d, rOther, kOtherFlag, kOtherCaption, "2.10. Иное", -1, tab);
    d.push_back(rule(4, rArticle));

    // 4: the article and the law under which the changes take effect.
    d.push_back(label(kArticleCaption, rArticle, "4. В соответствии со статьей ", 120, 2880));
    // Stops 63 to 69 are unused, so two more counted rows would fit before the article without
    // renumbering what follows.
    d.push_back(box(kArticle, rArticle, 3060, 1800, 70, 255));
    d.push_back(box(kLaw, rArticle, 4980, kRight - 4980, 71, 255));
    d.push_back(label(kLawCaption, rLawCaption, "(наименование и реквизиты федерального закона)", 4980, kRight - 4980));
    d.push_back(label(43, rArticleNote,
                      "изменения, внесённые в учредительные документы, приобретают силу для третьих лиц с момента "
                      "уведомления регистрирующего органа"));
    d.push_back(rule(5, rApplicant));

    // 5: the applicant; 6: the documents handed in.
    d.push_back(label(kApplicantCaption, rApplicant, "5.  Сведения о заявителе", 120, kDocumentsLabelLeft - 180));
    d.push_back(entry(kApplicant, rApplicant, 72));
    d.push_back(rule(6, rDocuments));
    d.push_back(label(kDocumentsCaption, rDocuments, "6.  Представленные документы", 120, kDocumentsLabelLeft - 180));
    countPair(d, rDocuments, kDocumentsCount, "По заявлению", kDocumentsDeclared, 73, kDocumentsLabelLeft);
    d.push_back(entry(kDocuments, rDocuments, 74));
    return d;
}

// Lists of one kind each for the layout steps below. A step with an empty list applies to every
// kind of registration.
const Kinds kDocumentsChange = {OneKind(RegistrationKind::CharterChange)};
const Kinds kDataChange = {OneKind(RegistrationKind::DataChange)};
const Kinds kNotice = {OneKind(RegistrationKind::ChangeNotice)};
const Kinds kCorrection = {OneKind(RegistrationKind::ErrorCorrection)};

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_P14001";
    f.clientWidth = kWidth;
    // The height is that of the full design, before the layout steps take rows out.
    f.clientHeight = Row(rDocuments) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "check", "Label1", "Command", "Option1"};
    f.dropAfterLayout = 3;
    f.saveMenu = "Command2";
    f.checkMenu = "Check_Fields";
    f.exitCaption = "     Выход     ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_P14001.LoadFromBase]: ";
    f.saveTag = "[vx_P14001.WriteToBase]: ";

    f.combos = {{kOpfCombo, kOpfCode, ComboList::Opf}};
    f.typedCombos = {{.combo = kRecordNumberCombo, .textBox = kRecordNumber, .codeBox = kRecordNumberCode}};
    f.zeroBoxes = "3";
    f.pickers = {{kRegDatePicker, kRegDate}};
    // Write positions give the box for each column in turn, and "n|-|m" means the run from n to m.
    // For GSob, 4 stands four times for the name columns, the run goes on with 5, 6, 7 and 8 for
    // OsnRegNum, DtReg, INN and KPP, and 31 feeds IdRegOrg1. A column added to write needs its
    // position at the same place. VxodProch is listed twice because the form keeps two rows there:
    // num 0 holds the article and the law, num 1 the record number. The tails keep them apart.
    f.tables = {
        {.table = "GSob",
         .write = {{kRegOrgId, {"IdRegOrg"}},
                   {kOpfCode, {"IdOpf"}},
                   {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {kOgrn, {"OsnRegNum"}},
                   {kRegDate, {"DtReg"}},
                   {kInn, {"INN"}},
                   {kKpp, {"KPP"}},
                   {kOldRegOrgId, {"IdRegOrg1"}}},
         .writePositions = "1|3|4|4|4|4|-|8|31",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode()},
        {.table = "VxodProch",
         .write = {{kArticle, {"TextQ"}},
                   {kLaw, {"TextN"}}},
         .writePositions = "26|27",
         .extraNames = "Num",
         .extraValues = "0",
         .writeTail = " and (num = 0)",
         .readTail = " and ((num = 0) or  (num is null))",
         .onlyWhenVisible = kArticle},
        {.table = "VxodProch",
         .write = {{kRecordNumber, {"TextQ"}},
                   {kRecordNumberCode, {"Num2"}}},
         .writePositions = "9|32",
         .extraNames = "Num|Num1",
         .extraValues = "1|1",
         .writeTail = " and (num = 1)",
         .readTail = " and (num = 1)"},
    };
    using namespace AppendixKind;
    // The officials' pair counts the Official kind alone, although the company button reports to
    // the same entered box. The applicant has no pair, as there is just one.
    f.countPairs = {
        {kOfficialsDeclared, kOfficialsEntered, Official, kOfficialsCaption},
        {kFoundersUlDeclared, kFoundersUlEntered, FounderEntity, kFoundersUlCaption},
        {kFoundersFlDeclared, kFoundersFlEntered, FounderPerson, kFoundersFlCaption},
        {kOtherApplicantsDeclared, kOtherApplicantsEntered, OtherApplicant, kOtherApplicantsCaption},
        {kSuccessionDeclared, kSuccessionEntered, CeasingEntity, kSuccessionCaption},
        {kBranchesDeclared, kBranchesEntered, Branch, kBranchesCaption},
        {kRepresentationsDeclared, kRepresentationsEntered, Representation, kRepresentationsCaption},
        {kActivitiesDeclared, kActivitiesEntered, Activity, kActivitiesCaption},
        {kDocumentsDeclared, kDocumentsEntered, Document, kDocumentsCaption},
    };
    // This list is wider than the count pairs: it also holds the buttons of single records, such
    // as the address, the capital and the applicant. The officials' row has two entries because
    // its buttons lead to different kinds of appendix.
    f.markedButtons = {
        {kAddress, LocationPerson},         {kNames, Names},
        {kPersons, Official},               {kCompany, ManagingCompany},
        {kFoundersUl, FounderEntity},       {kFoundersFl, FounderPerson},
        {kRegisterHolder, RegisterHolder},  {kCapital, Capital},
        {kEarlierRegistration, EarlierRegistration}, {kOtherApplicants, OtherApplicant},
        {kSuccession, CeasingEntity},       {kBranches, Branch},
        {kRepresentations, Representation}, {kActivities, Activity},
        {kApplicant, Applicant},            {kDocuments, Document},
    };
    // Boxes 5 to 29 without 6, 26 and 27, where the minus before a number takes it out of the run.
    // Those three hold the registration date, the article and the law, which are not plain digits.
    f.digitsOnly = "5|-|29|-6|-26|-27";
    // The older authority has no code box, so only its id and name are linked.
    f.authorities = {{.idBox = kRegOrgId, .nameBox = kRegOrgName, .codeBox = kRegOrgCode},
                     {.idBox = kOldRegOrgId, .nameBox = kOldRegOrgName, .zeroEmpty = false}};
    // The same rule is given to each of the two buttons as exclusiveWith in entryButtons; the two
    // places have to agree.
    f.exclusiveButtons = {{kPersons, kCompany}};
    f.fullNameBox = kFullName;
    f.fullNameLabel = kFullNameCaption;
    f.opfCombo = kOpfCombo;
    f.searchGuardBox = kOgrn;
    f.currentOgrnBox = kOgrn;
    f.preSaveBoxesOnly = true;

    // Each slot names the box that receives one part of the search result, and "*" drops that
    // part. In order the boxes are OGRN, INN, KPP, full name, OPF code and registration date. Both
    // searches share the string and so fill the same boxes.
    const char* kFound = "5|7|8|4|3|6|*";
    // The searches ask for a refresh because the OPF code and the date arrive in hidden boxes; the
    // combo and the picker follow them only through the refresh steps. The length box of each
    // search is the number it searches by, and the INN search passes the KPP as well.
    f.lookupButtons = {
        {.button = kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"},
        {.button = kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = kFound, .ogrnBox = kOgrn,
         .refreshAfter = true, .lengthBox = kOgrn},
        {.button = kSearchByInn, .target = LookupTarget::SearchUL, .positions = kFound, .innBox = kInn,
         .kppBox = kKpp, .refreshAfter = true, .lengthBox = kInn},
    };
    using T = EntryTarget;
    // Several buttons open the same target, and VidForm tells the uses apart: Pril4 gets 0 for
    // officials, 2 for the applicant, 3 for founders and 4 for other applicants. A new use of a
    // target needs a number not yet taken there. Where the limit is not the declared count,
    // fixedMax sets it: one managing company, one applicant.
    f.entryButtons = {
        {.button = kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = kNames, .target = T::Name, .VidForm = 1},
        {.button = kPersons, .target = T::Pril4, .txtBox = kOfficialsEntered, .maxBox = kOfficialsDeclared,
         .VidForm = 0, .confirm = true, .exclusiveWith = kCompany},
        {.button = kCompany, .target = T::Pril1, .txtBox = kOfficialsEntered, .fixedMax = 1, .VidForm = 2,
         .confirm = true, .exclusiveWith = kPersons},
        {.button = kFoundersUl, .target = T::Pril1, .txtBox = kFoundersUlEntered, .maxBox = kFoundersUlDeclared,
         .VidForm = 0},
        {.button = kFoundersFl, .target = T::Pril4, .txtBox = kFoundersFlEntered, .maxBox = kFoundersFlDeclared,
         .VidForm = 3},
        {.button = kRegisterHolder, .target = T::DerReest},
        {.button = kCapital, .target = T::Capital},
        {.button = kEarlierRegistration, .target = T::SvedDo},
        {.button = kOtherApplicants, .target = T::Pril4, .txtBox = kOtherApplicantsEntered,
         .maxBox = kOtherApplicantsDeclared, .VidForm = 4},
        {.button = kSuccession, .target = T::Pril1, .txtBox = kSuccessionEntered, .maxBox = kSuccessionDeclared,
         .VidForm = 1, .HideHist = true},
        {.button = kBranches, .target = T::PrilFil, .txtBox = kBranchesEntered, .maxBox = kBranchesDeclared,
         .VidForm = 0},
        {.button = kRepresentations, .target = T::PrilFil, .txtBox = kRepresentationsEntered,
         .maxBox = kRepresentationsDeclared, .VidForm = 1},
        {.button = kActivities, .target = T::PrilOKVED, .txtBox = kActivitiesEntered, .maxBox = kActivitiesDeclared},
        {.button = kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = kDocuments, .target = T::PrilDoc, .txtBox = kDocumentsEntered, .maxBox = kDocumentsDeclared},
    };

    // What each change flag shows while ticked.
    const auto cmd = [](int i) { return ControlRef{"Command", i}; };
    const auto lbl = [](int i) { return ControlRef{"Label1", i}; };
    const auto txt = [](int i) { return ControlRef{"Text1", i}; };
    const auto chk = [](int i) { return ControlRef{"check", i}; };
    // Here caption is the count's label, not the row's, so callers pass the row caption + 1. With
    // a row caption of 25 the section shows labels 26 and 27, and the boxes declared and declared
    // + 1.
    const auto counted = [&](int flagIndex, int button, int caption, int declared) {
        return FlagSection{flagIndex,
                           {cmd(button), lbl(caption), lbl(caption + 1), txt(declared), txt(declared + 1)}};
    };
    // The row's flag and caption are not listed, since they must stay visible for the row to be
    // ticked at all. The founders' sections include the "absent" flag, which therefore appears
    // only with the rest of its row.
    f.flagSections = {
        {kNamesFlag, {cmd(kNames)}},
        {kAddressFlag, {cmd(kAddress)}},
        {kCapitalFlag, {cmd(kCapital)}},
        {kOfficialsFlag,
         {cmd(kPersons), cmd(kCompany), lbl(kOfficialsCount), lbl(kOfficialsCount + 1), txt(kOfficialsDeclared),
          txt(kOfficialsEntered)}},
        {kFoundersUlFlag,
         {cmd(kFoundersUl), lbl(kFoundersUlCount), lbl(kFoundersUlCount + 1), txt(kFoundersUlDeclared),
          txt(kFoundersUlEntered), chk(kFoundersUlAbsent)}},
        {kFoundersFlFlag,
         {cmd(kFoundersFl), lbl(kFoundersFlCount), lbl(kFoundersFlCount + 1), txt(kFoundersFlDeclared),
          txt(kFoundersFlEntered), chk(kFoundersFlAbsent)}},
        {kRegisterHolderFlag, {cmd(kRegisterHolder)}},
        {kEarlierRegistrationFlag, {cmd(kEarlierRegistration)}},
        counted(kOtherApplicantsFlag, kOtherApplicants, kOtherApplicantsCaption + 1, kOtherApplicantsDeclared),
        counted(kSuccessionFlag, kSuccession, kSuccessionCaption + 1, kSuccessionDeclared),
        counted(kBranchesFlag, kBranches, kBranchesCaption + 1, kBranchesDeclared),
        counted(kRepresentationsFlag, kRepresentations, kRepresentationsCaption + 1, kRepresentationsDeclared),
        counted(kActivitiesFlag, kActivities, kActivitiesCaption + 1, kActivitiesDeclared),
    };
    // Each "absent" flag acts on the button and the declared count of its own row, which is how a
    // row can be ticked without any founder being entered.
    f.absentFlags = {{.flag = kFoundersUlAbsent, .button = kFoundersUl, .declaredBox = kFoundersUlDeclared},
                     {.flag = kFoundersFlAbsent, .button = kFoundersFl, .declaredBox = kFoundersFlDeclared}};
    // Makes a click on a row's caption count for its flag. Every caption made by changeRow needs
    // an entry here, or it would be clickable without effect.
    f.flagCaptions = {{kAddressCaption, kAddressFlag},
                      {kNamesCaption, kNamesFlag},
                      {kOfficialsCaption, kOfficialsFlag},
                      {kFoundersUlCaption, kFoundersUlFlag},
                      {kFoundersFlCaption, kFoundersFlFlag},
                      {kRegisterHolderCaption, kRegisterHolderFlag},
                      {kCapitalCaption, kCapitalFlag},
                      {kEarlierRegistrationCaption, kEarlierRegistrationFlag},
                      {kOtherApplicantsCaption, kOtherApplicantsFlag},
                      {kSuccessionCaption, kSuccessionFlag},
                      {kBranchesCaption, kBranchesFlag},
                      {kRepresentationsCaption, kRepresentationsFlag},
                      {kActivitiesCaption, kActivitiesFlag},
                      {kOtherCaption, kOtherFlag}};

    // A band takes out the rows from the top control down to the bottom one. The bottom control's
    // row stays unless includeBottom is set, so it can still serve as an anchor for a later step.
    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .includeBottom = includeBottom};
    };
    // From the heading of section 2 to the heading of section 3: the reasons and the record number
    // go together.
    const ControlRef reasonTop = lbl(kReasonCaption), reasonBottom = lbl(kChangesCaption);
    // From the article to the applicant, that is the whole of section 4. Only the notice keeps it
    // among the four kinds below; the article's table entry depends on this box being visible.
    const ControlRef articleTop = txt(kArticle), articleBottom = lbl(kApplicantCaption);
    // The bands follow the rows of section 3. A charter change loses 3.2, 3.6, 3.8 and 3.9; a data
    // change 3.3 and 3.7 to 3.12; a notice 3.1 to 3.10 and 3.13; a correction 3.8 to 3.10. The
    // names' band has both anchors in one row, so it must include its bottom to remove anything.
    // Swap exchanges only the buttons and captions of the applicant and the documents, so
    // AlignTops has to come after it to bring the documents' counts to their caption's new row.
    f.layout = {
        {.op = LayoutOp::Hook, .hook = Hook(&ChangeForm::ChooseFormVersion)},
        band({}, txt(kOldRegOrgName), txt(kInn)),
        band(kDocumentsChange, reasonTop, reasonBottom),
        band(kDocumentsChange, txt(kOfficialsDeclared), cmd(kNames)),
        band(kDocumentsChange, lbl(kRegisterHolderCaption), lbl(kCapitalCaption)),
        band(kDocumentsChange, cmd(kEarlierRegistration), lbl(kSuccessionCaption)),
        band(kDocumentsChange, articleTop, articleBottom),
        // The documents handed in stand above the applicant.
        {.op = LayoutOp::Swap,
         .kinds = kDocumentsChange,
         .controls = {cmd(kApplicant), cmd(kDocuments), lbl(kApplicantCaption), lbl(kDocumentsCaption)}},
        {.op = LayoutOp::AlignTops, .kinds = kDocumentsChange, .top = lbl(kDocumentsCaption),
         .controls = {lbl(kDocumentsCount), lbl(kDocumentsEnteredCount), txt(kDocumentsDeclared),
                      txt(kDocumentsEntered)}},
        band(kDataChange, cmd(kNames), lbl(kNamesCaption), true),
        band(kDataChange, cmd(kCapital), lbl(kActivitiesCaption)),
        band(kDataChange, articleTop, articleBottom),
        band(kNotice, reasonTop, reasonBottom),
        band(kNotice, cmd(kAddress), lbl(kBranchesCaption)),
        band(kNotice, cmd(kActivities), lbl(kOtherCaption)),
        band(kCorrection, cmd(kEarlierRegistration), lbl(kBranchesCaption)),
        band(kCorrection, articleTop, articleBottom),
        {.op = LayoutOp::Hook,
         .kinds = {OneKind(RegistrationKind::DataChange), OneKind(RegistrationKind::ErrorCorrection)},
         .hook = Hook(&ChangeForm::SelectReasonOfKind)},
    };

    // Boxes and labels in the Texts check pair up in order once the run is written out: "26|-|28"
    // gives 26, 27 and 28, for the article, the law and the declared documents, and these take the
    // labels 41, 42 and 46. A box added to one list needs its label in the other.
    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Ogrn, .box = kOgrn, .label = kOgrnCaption},
        {.op = CheckOp::Date, .box = kRegDatePicker, .label = kRegDateCaption},
        {.op = CheckOp::Inn10, .box = kInn, .label = kInnKppCaption},
        {.op = CheckOp::Kpp, .box = kKpp, .label = kInnKppCaption},
        {.op = CheckOp::Texts, .boxes = "10|12|14|16|18|20|22|24|26|-|28", .labels = "14|17|20|26|29|32|35|38|41|42|46"},
    };
    // The run 10 to 29 without 26 and 27 leaves 18 boxes, nine pairs of declared and entered
    // counts, matched by nine labels. These are the row captions, 13 for the officials, where the
    // Texts check names the count's caption, 14.
    f.preSaveCheck = {
        {.op = CheckOp::NotEmpty, .box = kFullName, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::DateWarning, .box = kRegDate,
         .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::CountPairs, .boxes = "10|-|29|-26|-27", .labels = "13|16|19|25|28|31|34|37|45"},
    };
    // Each flagged row needs one of its buttons entered (or disabled); the applicant and
    // the documents are always needed.
    const struct {
        // With -1 no flag governs the section, so it is checked each time.
        int flag;
        // One of the listed buttons is enough. The officials need both numbers here because either
        // persons or a company may fill the row.
        QVector<int> buttons;
        int caption;
    } sections[] = {
        {kNamesFlag, {kNames}, kNamesCaption},
        {kAddressFlag, {kAddress}, kAddressCaption},
        {kCapitalFlag, {kCapital}, kCapitalCaption},
        {kOfficialsFlag, {kPersons, kCompany}, kOfficialsCaption},
        {kFoundersUlFlag, {kFoundersUl}, kFoundersUlCaption},
        {kFoundersFlFlag, {kFoundersFl}, kFoundersFlCaption},
        {kRegisterHolderFlag, {kRegisterHolder}, kRegisterHolderCaption},
        {kEarlierRegistrationFlag, {kEarlierRegistration}, kEarlierRegistrationCaption},
        {kOtherApplicantsFlag, {kOtherApplicants}, kOtherApplicantsCaption},
        {kSuccessionFlag, {kSuccession}, kSuccessionCaption},
        {kBranchesFlag, {kBranches}, kBranchesCaption},
        {kRepresentationsFlag, {kRepresentations}, kRepresentationsCaption},
        {kActivitiesFlag, {kActivities}, kActivitiesCaption},
        {-1, {kApplicant}, kApplicantCaption},
        {-1, {kDocuments}, kDocumentsCaption}};
    // The sections go in after the checks above, so a missing name or unequal counts are dealt
    // with before a missing appendix.
    for (const auto& s : sections)
        f.preSaveCheck.push_back({.op = CheckOp::SectionFilled, .pairs = s.buttons, .label = s.caption, .flag = s.flag});
    // Looks at the activities together with the entity's OGRN, and is tied to the flag of row
    // 3.13.
    f.preSaveCheck.push_back({.op = CheckOp::Activities, .box = kOgrn, .flag = kActivitiesFlag});

    // The order carries the opening: the combos are filled before a loaded code can select an
    // entry, the form is cleared before loading so that loaded values are not wiped, and the
    // refresh comes last because it works from those values.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},    {StartOp::Caption},
               {StartOp::Layout},        {StartOp::TrimEditable},  {StartOp::SetupSaveMenu},
               {StartOp::ClearForm},     {StartOp::LoadFromBase},  {StartOp::RefreshForm}};
    // The reading is checked before anything is shown from it. The form's own LoadCounts runs
    // after the engine's counts, and the buttons are marked at the end.
    f.load = {{LoadOp::ReadTables},
              {LoadOp::CheckRead},
              {LoadOp::ShowCounts},
              {LoadOp::Hook, Hook(&ChangeForm::LoadCounts)},
              {LoadOp::MarkButtons}};
    // The first four steps carry the stored values to the controls that display them: pickers,
    // combos, typed combos and authority names. Enabling and showing sections follow, when those
    // values are in place.
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos},        {RefreshOp::TypedCombos},
                 {RefreshOp::Authorities},    {RefreshOp::EnableControls},      {RefreshOp::UpdateSearchButtons},
                 {RefreshOp::ShowSections}};
    // The check of the write stands between the tables and the counts, so the counts come after
    // it.
    f.save = {{SaveOp::WriteTables}, {SaveOp::CheckWrite}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

// The design is built on the first call and then shared by all forms of this type. It is const and
// lives until the program ends, so a form may keep the reference.
const FormDesign& ChangeFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
