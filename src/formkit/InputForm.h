#pragma once
// The application input forms' common shape: one window built from a form's
// description, laid out for the registration kind, filled from the database, checked,
// saved and closed, with its entry buttons handing work to the appendix sheets and
// detail dialogs and its look-up buttons to the look-up windows.
//
// A form is its description (FormDesign): its controls, lists, mappings, checks and
// the explicit order of the steps of Start, LoadFromBase, RefreshForm, the input
// check, CheckBeforeSave and WriteToBase. The engine runs the steps in exactly that
// order; what stays code is a few named hooks of the form's class.
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>

#include "data/Kinds.h"
#include "formkit/BoxMapping.h"
#include "formkit/Editability.h"
#include "formkit/RecordMapping.h"
#include "platform/Form.h"

namespace tolva {

// ---- registration kinds a rule applies to ----

struct KindRange {
    long from = 0;
    long to = 0;
};
// Empty: every kind.
using Kinds = std::vector<KindRange>;
inline KindRange OneKind(long k) { return {k, k}; }
bool InKinds(const Kinds& kinds, long kind);

// A control of the window by its array's name and index (-1 for a single control).
struct ControlRef {
    const char* array = "";
    int index = -1;
};

class InputForm;
// A form's hook: false ends the step list it stands in (the pre-save check then
// returns False, the save fails, the load counts as failed).
using FormHook = std::function<bool(InputForm&)>;

// Wraps a member function of a form's class as a hook.
template <class F>
FormHook Hook(bool (F::*fn)()) {
    return [fn](InputForm& f) { return (static_cast<F&>(f).*fn)(); };
}
template <class F>
FormHook Hook(void (F::*fn)()) {
    return [fn](InputForm& f) {
        (static_cast<F&>(f).*fn)();
        return true;
    };
}

// ---- what the buttons open ----

// The appendix sheets and detail dialogs an entry button opens.
enum class EntryTarget { Pril1, Pril4, PrilDoc, PrilFil, PrilOKVED, Capital, DerReest, GKFH, Mesto, Name, SvedDo };

// What an entry button hands to its target's Start; the target marks Butt and
// writes its count into Txt before it returns.
struct EntryCall {
    vb::TextBox* Txt = nullptr;
    long MaxPr = 0;
    vb::CommandButton* Butt = nullptr;
    long VidForm = 0;
    bool HideHist = false;
    bool GSobWrite = false;
};
using EntryStart = std::function<void(EntryCall&)>;

// The look-ups a look-up button opens.
enum class LookupTarget { RegOrg, SearchUL };
struct LookupCall {
    vb::ControlArray<vb::TextBox>* Txt = nullptr;
    QString positions;  // "|"-joined, "*" for a box the form lacks
    QDate DtAct;        // RegOrg: null for today
    QString ogrn, inn, kpp;  // SearchUL
    int silent = 0;
};
// True when the look-up changed the boxes.
using LookupStart = std::function<bool(LookupCall&)>;

// The layers that hold the sheets, dialogs and look-ups register their starts here,
// every target before a form opens (RegisterEntryTargets); a button whose target has
// no start does nothing.
void SetEntryTarget(EntryTarget target, EntryStart start);
void SetLookupTarget(LookupTarget target, LookupStart start);
bool HasEntryTarget(EntryTarget target);
bool HasLookupTarget(LookupTarget target);
// The activities sheet's check of the entity's kinds of activity, run by a pre-save
// check step; none registered: the check passes.
using ActivitiesCheck = std::function<bool(QString& ogrn)>;
void SetActivitiesCheck(ActivitiesCheck check);

// ---- a form's description ----

enum class ComboList { Opf, LangPeoples, LangForeign };
struct ReferenceCombo {
    int combo = 0;
    int codeBox = 0;
    ComboList list = ComboList::Opf;
};

// One table the form reads and writes with the document's key. Each mapping stands
// with its position list, which is what the record mapping takes together with the
// mapping's field list; the boxes of the pairs and the position list agree entry by
// entry (the forms' design test checks it).
struct TableMapping {
    const char* table = "";
    BoxMapping write;
    const char* writePositions = "";
    // Empty: the write mapping.
    BoxMapping read;
    const char* readPositions = "";
    const char* extraNames = "";
    QString extraValues;  // "|"-joined; the header's state is SostRegCode()
    const char* writeTail = "";
    const char* readTail = "";
    // A box whose row must be visible for the table to be written (-1: always).
    int onlyWhenVisible = -1;
    bool writeOnly = false;  // written by the save, not read by the load
};

struct CountPair {
    int declared = 0;
    int entered = 0;
    long kind = 0;
    int label = -1;  // the row's caption, named when a declared number is refused
};

struct MarkedButton {
    int button = 0;
    long kind = 0;
};

struct SectionFlag {
    int button = 0;
    int flag = 0;
};

// An authority's boxes: RefreshForm sets an empty id to "0" and fills the name and code.
struct AuthorityBoxes {
    int idBox = 0;
    int nameBox = 0;
    int codeBox = -1;
    bool zeroEmpty = true;  // false: an empty id stays empty (carried through unchanged)
};

// A box enabled only while its combo has a real choice.
struct ComboDependency {
    int combo = 0;
    int box = 0;
};

struct PickerBox {
    int picker = 0;
    int dateBox = 0;
};

struct EntryButton {
    int button = 0;
    EntryTarget target = EntryTarget::Pril1;
    int txtBox = -1;  // the entered box the target writes its count into; -1 none
    // MaxPr: the value of maxBox (for the maxKinds only, when given), else fixedMax.
    int maxBox = -1;
    Kinds maxKinds;
    long fixedMax = 0;
    long VidForm = 0;
    bool HideHist = false;
    bool GSobWrite = false;
    // The acting persons' pair: ConfirmFlOrUk first, ExclusiveButtons after.
    bool confirm = false;
    int exclusiveWith = -1;
    // The target gets no button to mark: the button keeps its caption.
    bool noButt = false;
};

struct LookupButton {
    int button = 0;
    LookupTarget target = LookupTarget::RegOrg;
    const char* positions = "";
    int ogrnBox = -1, innBox = -1, kppBox = -1;
    int silent = 0;
    bool refreshAfter = false;
    // UpdateSearchButtons: the button is enabled exactly while this box holds its
    // maximum length (-1: the button is left alone).
    int lengthBox = -1;
    // Runs after a look-up that changed the boxes.
    FormHook afterFound;
};

// An editable combo whose typed text a box mirrors (and the code of a chosen item,
// when it has a code box); RefreshForm shows the box's text in the combo.
struct TypedCombo {
    int combo = 0;
    int textBox = 0;
    int codeBox = -1;
};

// A change flag (check box of the check array) and what it shows while ticked.
struct FlagSection {
    int flag = 0;
    std::vector<ControlRef> shows;
};
// An "absent" flag of a row: while it is visible and ticked, the row's entry button
// and declared box are disabled.
struct AbsentFlag {
    int flag = 0;
    int button = 0;
    int declaredBox = 0;
};
// A caption whose click toggles a change flag (while the document may be edited).
struct FlagCaption {
    int label = 0;
    int flag = 0;
};

// The band removals and other layout changes of Start, in their order.
// Swap: SwapControls over the listed controls (pairs exchange places); AlignTops: the
// listed controls take the top of the top control.
// Caption: top gets caption. Editable: EditableControls drops its last `drop`
// arrays and gains `append`.
// Options: the option buttons get the captions and codes (BuildOptions); FixOption:
// option is selected and the other options disabled.
enum class LayoutOp { Band, Hide, Hook, Swap, AlignTops, Caption, Editable, Options, FixOption };
struct LayoutStep {
    LayoutOp op = LayoutOp::Band;
    Kinds kinds;
    ControlRef top, bottom;
    int offset = 0;
    bool includeBottom = false;
    std::vector<ControlRef> hide;
    FormHook hook;
    std::vector<ControlRef> controls;  // Swap, AlignTops
    int centred = 0;                   // Swap
    const char* caption = "";
    int drop = 0;
    std::vector<const char*> append;
    bool noLines = false;  // the band moves no separator lines
    const char* captions = "";  // Options: "|"-joined
    const char* codes = "";
    bool proportional = false;
    int option = -1;  // FixOption
};

// The checks of the input check and of CheckBeforeSave.
enum class CheckOp {
    Combos,      // CheckCombos(required) boxes (combos) / labels
    Texts,       // CheckTexts(required) boxes / labels
    Text,        // CheckText box / label
    CountPairs,  // CheckCountPairs boxes / labels: a stop ends the check with False
    Sections,    // CheckSections pairs (button, label)
    Opf,         // CheckOpf combo box / label: No ends the check with False
    AtLeast,     // a box's value below atLeast: MarkError label with message
    Hook,
    Ogrn,           // CheckOgrn box / label
    Inn10,          // CheckInn10 box / label
    Kpp,            // CheckKpp box / label
    Date,           // CheckDate picker (box) / label
    NotEmpty,       // an empty box: a plain box with message, the check ends with False
    DateWarning,    // the date box today or later: a plain box with message, the check goes on
    SectionFilled,  // CheckSectionFilled flag / entry buttons (pairs) / caption label: a stop ends with False
    Activities,     // the registered activities check with the OGRN box: False ends the check
    Combo,            // CheckCombo combo box / label with message
    // A plain box with message, and the check ends with False:
    NotEntered,       // the entry button (button) visible and without the entered mark
    Below,            // a box's value below atLeast
    ValidOgrn,        // IsValidOgrn of the box's text, not silent (it names the fault itself)
    // One of the boxes whose row is shown (the label at the same place visible) below
    // atLeast: a plain box with message, the check goes on.
    BelowWarning,
};
struct CheckStep {
    CheckOp op = CheckOp::Hook;
    Kinds kinds;
    const char* boxes = "";
    const char* labels = "";
    QVector<int> pairs;
    int box = -1;
    int label = -1;
    bool required = true;
    double atLeast = 0;
    const char* message = "";
    FormHook hook;
    // A change flag: the step runs only while it is ticked (SectionFilled hands it on).
    int flag = -1;
    int button = -1;  // in the entry buttons' array
};

enum class StartOp {
    BuildEditable, FillCombos, Caption, Layout, TrimEditable, SetupSaveMenu, ClearForm, LoadFromBase,
    EnableControls, RefreshForm, Hook
};
enum class LoadOp { ReadTables, ShowCounts, MarkButtons, Hook, CheckRead };
enum class RefreshOp {
    Authorities, SelectCombos, Pickers, EnableByCombo, ExclusiveButtons, EnableControls, Hook,
    TypedCombos, UpdateSearchButtons, ShowSections
};
enum class SaveOp { WriteTables, SaveCounts, SectionFlags, Hook, CheckWrite };

template <class Op>
struct Step {
    Op op;
    FormHook hook = {};
};

struct FormDesign {
    const char* windowName = "";  // "Vx_P11001"
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<vb::ControlDef> controls;

    // The arrays of EditableControls while the layout is made, and how many of them
    // are dropped from the end before the save menu is appended.
    std::vector<const char*> editable;
    int dropAfterLayout = 0;
    const char* saveMenu = "command2";
    const char* checkMenu = "Check";
    const char* exitMenu = "Exit";
    const char* exitCaption = "Выход";
    const char* entryArray = "Command1";
    const char* lookupArray = "Command1";
    const char* lineArray = "Line1";
    int margin = 90;

    const char* loadTag = "";
    const char* saveTag = "";
    // A failed save step shows the save tag's box only when an error is pending (the
    // steps that return False have reported their own failure).
    bool saveBoxOnlyOnError = false;
    // The layout version of the official form is chosen in Start (-1 before the date
    // of the newer layouts, else 0).
    bool hasFormVersion = false;

    std::vector<ReferenceCombo> combos;
    const char* zeroBoxes = "";  // ClearForm puts "0" into them
    std::vector<PickerBox> pickers;
    std::vector<TableMapping> tables;
    std::vector<CountPair> countPairs;
    std::vector<MarkedButton> markedButtons;
    std::vector<SectionFlag> sectionFlags;
    const char* digitsOnly = "";
    std::vector<AuthorityBoxes> authorities;
    std::vector<ComboDependency> comboDependencies;
    std::vector<std::pair<int, int>> exclusiveButtons;
    std::vector<EntryButton> entryButtons;
    std::vector<LookupButton> lookupButtons;
    int fullNameBox = -1;
    int fullNameLabel = -1;  // its click puts the legal form in front of the full name
    int opfCombo = 0;

    std::vector<LayoutStep> layout;
    std::vector<CheckStep> inputCheck;
    std::vector<CheckStep> preSaveCheck;
    std::vector<Step<StartOp>> start;
    std::vector<Step<LoadOp>> load;
    std::vector<Step<RefreshOp>> refresh;
    std::vector<Step<SaveOp>> save;

    std::vector<TypedCombo> typedCombos;
    // ShowSections: the flags' rows, the absent flags, then the exclusive buttons. It
    // runs on a flag's click, on a flag caption's click and on the window's activation.
    std::vector<FlagSection> flagSections;
    std::vector<AbsentFlag> absentFlags;
    std::vector<FlagCaption> flagCaptions;
    int searchGuardBox = -1;   // UpdateSearchButtons acts only while this box is enabled
    int currentOgrnBox = -1;   // its text is the current document's OGRN
    // CheckBeforeSave neither resets the labels nor uses the error list: its steps
    // speak through their own boxes.
    bool preSaveBoxesOnly = false;

    const char* checkCaption = "  Контроль ввода  ";
    // The array of the change flags: "check" or "Check1".
    const char* flagArray = "check";
    // Boxes shown in red while shorter than their maximum length.
    const char* incompleteBoxes = "";

    // An error in Start is logged and shown under this tag and the window is not
    // shown ("": the error is the caller's).
    const char* startTag = "";
    // With saveBoxOnlyOnError: a failed save step that shows no box is still written to
    // the log under the save tag, by the step's name.
    bool logFailedStep = false;
};

// ---- the window ----

class InputForm : public vb::Form {
    Q_OBJECT
public:
    explicit InputForm(const FormDesign& design, QWidget* parent = nullptr);
    ~InputForm() override;

    // Lays the window out for the current document, fills it and shows it modally;
    // returns when it has been closed.
    void Start();

    vb::ControlArray<vb::TextBox> Text1{QStringLiteral("Text1")};
    vb::ControlArray<vb::ComboBox> Combo1{QStringLiteral("Combo1")};
    vb::ControlArray<vb::DatePicker> DTPicker1{QStringLiteral("DTPicker1")};
    vb::ControlArray<vb::Label> Label1{QStringLiteral("Label1")};
    vb::ControlArray<vb::Line> Line1{QStringLiteral("Line1")};
    vb::ControlArray<vb::CommandButton> Command1{QStringLiteral("Command1")};
    vb::ControlArray<vb::CommandButton> Command{QStringLiteral("Command")};
    vb::ControlArray<vb::OptionButton> Option1{QStringLiteral("Option1")};
    vb::ControlArray<vb::CheckBox> check{QStringLiteral("check")};
    vb::ControlArray<vb::CheckBox> Check1{QStringLiteral("Check1")};
    vb::ControlArray<vb::ListView> ListView1{QStringLiteral("ListView1")};
    vb::ControlArray<vb::CommandButton> SaveMenu;
    vb::CommandButton* CheckMenu = nullptr;
    vb::CommandButton* ExitMenu = nullptr;
    vb::PictureBox* MenuBar = nullptr;

    // The operations every form has.
    void ClearForm();
    bool LoadFromBase();
    void RefreshForm();
    void InputCheck();
    bool CheckBeforeSave();
    bool WriteToBase();
    void ShowSections();
    void UpdateSearchButtons();

    int FormVersion() const { return formVersion_; }
    void setFormVersion(int v) { formVersion_ = v; }
    const FormDesign& design() const { return design_; }
    const EditableControls& Editable() const { return editable_; }
    vb::ControlArray<vb::CommandButton>& EntryButtons();
    vb::ControlArray<vb::CommandButton>& LookupButtons();
    vb::ControlArray<vb::CheckBox>& Flags();
    vb::ControlArrayBase* arrayNamed(const QString& name) const;
    vb::Control& control(const ControlRef& ref) const;
    // Whether the last load went through whole.
    bool LoadFailed() const { return load_.Failed(); }

protected:
    bool QueryUnload() override { return true; }

private:
    void connectHandlers();
    void runLayout();
    void buildEditable();
    void trimEditable();
    void fillCombos();
    void enableControls();
    bool runChecks(const std::vector<CheckStep>& steps);
    bool writeTables();
    void entryClicked(int index);
    void lookupClicked(int index);
    void comboChanged(int index);
    QString countList(bool declaredOnly) const;
    QVector<long> countKinds() const;
    void flagCaptionClicked(int flag);
    bool declaredCountsFit();
    void runStart();
    QString countCaption(int declaredBox) const;

    const FormDesign& design_;
    EditableControls editable_;
    LoadState load_;
    int formVersion_ = 0;
};

}  // namespace tolva
