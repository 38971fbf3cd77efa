#pragma once
// The frame of the appendix sheets: a modal window that keeps the repeated rows of
// one appendix kind of the current document. It lists the rows in a grid (a view,
// filled again after every write), shows the current row in its boxes, and adds,
// changes and deletes one row at a time; when it closes it stores the number of
// rows entered and its Start marks the caller's entry button.
//
// Rows are read and written by their key (document, kind, number) on the shared
// connection, each save in one transaction: a row being added is the edit state,
// never a pending row of the grid, so a failed save leaves nothing behind.
//
// A sheet is its description: the table, kind and number columns, the grid and its
// columns, its boxes with their columns, the duplicate test's fields, the bindings of
// its options, pickers and combos to their code boxes, its look-up buttons, the key
// filters and the messages, beside its window's body. The frame lays out the grid and
// its own buttons and does the wiring; what stays the sheet's own are the routines
// every sheet provides (ClearForm, RefreshForm, the enabling rules of BeginEdit,
// EnableButtons, the lists LoadSheet fills) and its own rules (its checks, the fields
// it derives, what follows a save, a cancel, a delete or the load).
#include <QScopeGuard>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

#include "data/DocumentRows.h"
#include "formkit/Editability.h"
#include "formkit/InputForm.h"
#include "platform/Form.h"
#include "platform/Grid.h"

namespace tolva {

struct SheetGridColumn {
    QString field;
    QString caption;
    int width = 0;  // twips
};

// The grid and the frame's buttons, which the frame lays out: the grid at the top
// left; Add, Change, Delete and Exit one below the other beside it; Save, Cancel and
// the input check in a second column. The sheets differ only in these measures.
struct SheetFrame {
    int gridWidth = 0;
    int gridHeight = 2250;
    int viewLeft = 0;  // Add, Change, Delete, Exit
    int viewWidth = 0;
    int editLeft = 0;  // Save, Cancel, the input check
    int editWidth = 0;
    int buttonHeight = 400;
    int pitch = 480;         // the buttons' tops, top to top
    int editTabIndex = 20;   // Save's; Cancel's and the input check's follow
    // The input check's caption; nullptr: the sheet has no input check.
    const char* testCaption = "&Контроль ввода";
    // Exit stands third in the second column, below Save and Cancel (a sheet without
    // input check).
    bool exitBesideSave = false;
};
// A sheet's design: the grid and the frame's buttons, then the body's controls.
std::vector<vb::ControlDef> SheetDesign(const SheetFrame& frame, const std::vector<vb::ControlDef>& body);

// The boxes and the row: each box with its column or columns, and beside them the
// position list the record mapping takes; the field list is the pairs' columns in
// order (the sheets' design test checks that pairs and list agree).
using SheetMapping = ListedMapping;

// An identifying field of the duplicate test: a column equal to a box. Text compares
// the box's text with the column's ('' for none), Whole and Number the box's value
// (as a whole number or as it stands) with the column's (0 for none), Date the box's
// date with the column's date (a box without a date: the zero date).
enum class SameAs { Text, Whole, Number, Date };
struct DuplicateField {
    const char* column = "";
    int box = 0;
    SameAs as = SameAs::Text;
};

class AppendixSheet;
// A sheet's rule, run on the sheet.
using SheetAction = std::function<void(AppendixSheet&)>;
// Wraps a member function of a sheet's class as a rule.
template <class S>
SheetAction Act(void (S::*fn)()) {
    return [fn](AppendixSheet& s) { (static_cast<S&>(s).*fn)(); };
}

// An option group whose chosen option puts its code (its Tag) into a box. With
// captions the frame builds the group first (BuildOptions, proportional).
struct OptionBinding {
    const char* options = "Option1";
    int codeBox = 0;
    const char* captions = "";
    const char* codes = "";
    int initial = -1;  // the option chosen once the window is built (-1: none)
};
// A date picker whose date goes into a box.
struct PickerBinding {
    int picker = 0;
    int dateBox = 0;
};
// A combo whose choice (Click, Change) puts the chosen item's code into a box
// (ComboToText; -1: none; with onlyWhileVisible only while the combo is shown), then
// runs the sheet's rule. autoComplete completes the typed text on key release (and
// with choiceOnKeyUp the choice runs after it); choiceOnKeyPress runs the choice on
// a key press; enterToNext moves on with Enter.
struct ComboBinding {
    const char* combo = "Combo1";
    int index = 0;
    int codeBox = -1;
    SheetAction then = {};
    bool autoComplete = false;
    bool choiceOnKeyUp = false;
    bool enterToNext = false;
    bool choiceOnKeyPress = false;
    bool onlyWhileVisible = false;
};
// Boxes (of Text1) and a further control enabled only while a combo has a real
// choice (EnableByCombo); extra.array "" for none.
struct ComboEnables {
    const char* combo = "Combo1";
    int index = 0;
    const char* boxes = "";
    ControlRef extra;
};
// A button that opens a look-up (the address picker, a search) or acts on the boxes.
struct SheetLookup {
    const char* array = "Command1";
    int button = 0;
    SheetAction run;
};
// A combo's text stored in a column of the row (after the mapping).
struct ComboText {
    const char* column = "";
    const char* combo = "Combo1";
    int index = 0;
};
// The sheet's modes: an option group whose option chooses which rows the grid lists
// (gridFilters, by the option's index) and whose code goes into a box. Clicking
// another option than the current mode's runs chosen (by default SelectMode).
struct SheetModes {
    const char* options = "";  // "": the sheet has no modes
    int codeBox = -1;
    std::vector<QString> gridFilters;
    std::function<void(AppendixSheet&, int)> chosen;
};
// What the window's activation runs.
enum class OnActivate { Nothing, Refresh, ShowMode };

struct SheetDescription {
    QString windowName;       // the window's name in the log ("vx_Pril4")
    QString table;            // "VxodFl"
    QString kindField;        // "VidFl"; "" where the table holds one kind
    QString numField;         // "Num"
    QString gridOrder;        // " order by FamFl COLLATE RU"
    std::vector<SheetGridColumn> columns;
    QString duplicateMessage;
    bool duplicateAsks = false;  // the duplicate is a question: "Да" saves all the same
    QString loadFailure;         // shown when the rows cannot be counted or listed
    QString listFailure;         // shown instead when only the listing fails ("": loadFailure)
    QString zeroSecondLine;      // the second line of the refusal of MaxPr 0
    bool addWhenEmpty = true;    // an empty editable sheet opens adding its first row
    bool cancelAsks = true;      // Cancel asks "Выйти без сохранения?"

    // ---- the window ----
    QString caption;             // "": the sheet sets it by its mode
    int clientWidth = 0;
    int clientHeight = 0;
    SheetFrame frame;
    std::vector<vb::ControlDef> body;
    long kind = 0;                        // SheetKind; 0: the sheet sets it by its mode
    std::vector<const char*> editable;    // the arrays of EditableControls, in order

    // ---- the boxes and the row ----
    // The mappings; the first unless chooseMapping names another (by its index).
    std::vector<SheetMapping> mappings;
    std::function<int(const AppendixSheet&)> chooseMapping;
    std::vector<DuplicateField> duplicate;
    // The duplicate test's condition where it is not one of plain boxes (replaces duplicate).
    std::function<SqlTail(const AppendixSheet&)> duplicateRule;
    // A new row's fields besides key, kind and number (Pstatus 0 ...).
    std::vector<std::pair<const char*, QVariant>> newRowValues;
    std::vector<ComboText> comboTexts;

    // ---- the wiring ----
    std::vector<OptionBinding> options;
    std::vector<PickerBinding> pickers;
    std::vector<ComboBinding> combos;
    std::vector<ComboEnables> comboEnables;  // run by EnableByCombos, in order
    std::vector<SheetLookup> lookups;
    SheetModes modes;
    OnActivate onActivate = OnActivate::Nothing;
    // Key filters of Text1 (nullptr: none): digitsOnly keeps digits on key release
    // (FilterKeys); formKeyFilters are the input forms' filters (AttachKeyFilters, its
    // numeric list); incomplete boxes show red while shorter than their maximum.
    const char* digitsOnly = nullptr;
    const char* formKeyFilters = nullptr;
    const char* incomplete = nullptr;
    // A box's text changed (before the incomplete mark). The text boxes' handlers are
    // connected after every other binding (and after the options' initial choice).
    std::function<void(AppendixSheet&, int)> textChanged;
};

class AppendixSheet : public vb::Form {
    Q_OBJECT
public:
    AppendixSheet(SheetDescription description, QWidget* parent = nullptr);

    // The refusal of a sheet opened with no sheets declared: the box, and true.
    static bool RefuseZero(long maxPr, const QString& secondLine);

    // The sheet's state.
    long SheetKind = 0;
    long SheetMax = -1;
    long SheetCount = 0;
    short NextNum = 1;
    bool Busy = false;
    // "1" adding a row, "0" changing the current one; kept in the Save button's tag.
    QString SaveMode() const;
    void setSaveMode(const QString& mode);
    bool Editing() const { return editing_; }
    bool LoadFailed() const { return loadFailed_; }

    // Lists the rows, numbers and counts them, then shows the sheet modally; when it
    // has closed, the count goes into Txt and Butt is marked (either may be null).
    // The sheet's own set-up (kind, captions, bands) comes before.
    void RunStart(vb::TextBox* Txt, vb::CommandButton* Butt);

    // The frame's commands, as their buttons run them.
    void Add();
    void Change();
    void Delete();
    void Save();
    void Cancel();
    void Exit();
    void Test();
    // Shows the grid's current row in the boxes (the grid's row change).
    void RowChange();
    // The grid's current row as a record, or null when there is none.
    db::Recordset* CurrentRow();

    bool QueryUnload() override;

    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::DataControl* Adodc = nullptr;
    vb::DataGrid* DataGrid = nullptr;
    vb::CommandButton* Command2 = nullptr;  // Add
    vb::CommandButton* Command3 = nullptr;  // Change
    vb::CommandButton* Command9 = nullptr;  // Delete
    vb::CommandButton* Command4 = nullptr;  // Exit
    vb::CommandButton* Command5 = nullptr;  // Save
    vb::CommandButton* Command6 = nullptr;  // Cancel
    vb::CommandButton* TestButton = nullptr;

    // The current mode (the mode option's index) on a sheet with modes.
    int SheetMode = 0;

protected:
    // Registers the frame's controls and the sheet's arrays, builds the window from
    // the description and connects the frame and the description's wiring.
    void buildSheet(const std::vector<vb::ControlArrayBase*>& arrays);
    // Registers the frame's controls; call before build().
    void registerFrame();
    // Connects the frame's buttons and the grid, then the description's bindings,
    // look-ups and key filters; call after build().
    void connectFrame();
    const SheetDescription& description() const { return d_; }
    SheetDescription& description() { return d_; }
    EditableControls& editableControls() { return editable_; }
    // The mapping in use, and its lists as the record mapping takes them.
    const SheetMapping& Mapping() const;
    QString PositionList() const { return Mapping().positionList(); }
    QString FieldList() const { return Mapping().fieldList(); }

    // Runs fn with the bindings and the mode options quiet: a list being filled or an
    // option being set by the sheet runs none of their handlers. An error raised in fn
    // leaves the sheet as loud as it was.
    template <class F>
    void Quietly(F&& fn) {
        const auto restore = qScopeGuard([this, was = quiet_] { quiet_ = was; });
        quiet_ = true;
        fn();
    }
    // Makes mode the current one: its option chosen (quietly) and its code in the
    // modes' code box. The grid is not listed again.
    void SelectMode(int mode);
    // The option of the code in the modes' code box chosen, quietly.
    void ShowMode();
    // The bindings' display: the options by their codes, the combos selected by their
    // code boxes, the pickers set from their date boxes.
    void ShowOptionCodes();
    void ShowComboCodes();
    void ShowPickerDates();
    // The combos' dependent controls enabled by their choice (comboEnables, in order).
    void EnableByCombos();

    // ---- the sheet's routines and rules ----
    // The boxes of a new row: empty, with the sheet's defaults.
    virtual void ClearForm() = 0;
    // The display in line with the codes in the boxes.
    virtual void RefreshForm() {}
    // The reference lists and the history, filled before the rows are listed.
    virtual void FillLists() {}
    // The sheet's enabling rules at the end of BeginEdit.
    virtual void EditRules() {}
    // Add, Change, Delete and Exit together.
    virtual void EnableButtons(bool on);
    // Shows a stored row in the boxes; by default the mapping.
    virtual bool ShowRow(db::Recordset& rs);
    // The save's own checks, in order; false ends the save (the sheet has told why).
    virtual bool OwnChecks() { return true; }
    // The fields derived from the boxes after the mapping and the combo texts
    // (AdresText ...); false fails the save (the sheet has reported why).
    virtual bool DerivedFields(db::Recordset&) { return true; }
    // The check run's checks (between the reset and the error window).
    virtual void RunChecks() {}
    // After a save (ok: written) and after a confirmed Cancel.
    virtual void AfterSave(bool) {}
    virtual void AfterCancel() {}
    // After a row was deleted, before the row now current is shown.
    virtual void AfterDelete() {}
    // The rows are listed: the sheet may go on (single applicant: straight to editing).
    virtual void AfterLoad() {}

    // Binds the grid to the sheet's rows again, keeping the row of that number
    // current (-1: the first row).
    bool ListRows(long keepNum = -1);
    // The tag of the sheet's log lines: "[vx_Pril4.<routine>]".
    QString LogTag(const QString& routine) const;

private:
    void LoadSheet();
    void BeginEdit();
    void EndEdit();
    bool CountRows(const QString& sql, const QVariantList& params, long& n);
    // The duplicate test's condition, a new row's fields and the grid's further
    // condition, as the description gives them.
    SqlTail DuplicateCondition() const;
    bool NewRowFields(db::Recordset& rs);
    QString GridFilter() const;
    void connectBindings();
    template <class T>
    vb::ControlArray<T>& array(const char* name) const;
    bool WriteCurrent(bool adding, long num, bool& reported);
    void setupColumns();
    void writeCount();

    SheetDescription d_;
    EditableControls editable_;
    bool editing_ = false;
    bool loadFailed_ = false;
    bool counted_ = false;  // the count on closing has been written
    bool quiet_ = false;
};

}  // namespace tolva
