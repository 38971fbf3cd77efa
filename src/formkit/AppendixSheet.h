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
// A sheet is its description (table, kind and number columns, grid, messages) and a
// few hooks: how its boxes are cleared and redrawn, its own checks, the identifying
// fields of its duplicate test and the fields it writes besides its mapping.
#include <QString>
#include <QVariantList>
#include <vector>

#include "data/DocumentRows.h"
#include "formkit/Editability.h"
#include "platform/Form.h"
#include "platform/Grid.h"

namespace tolva {

struct SheetGridColumn {
    QString field;
    QString caption;
    int width = 0;  // twips
};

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

protected:
    // Registers the frame's controls; call before build().
    void registerFrame();
    // Connects the frame's buttons and the grid; call after build().
    void connectFrame();
    const SheetDescription& description() const { return d_; }
    EditableControls& editableControls() { return editable_; }

    // ---- the sheet's hooks ----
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
    // Shows a stored row in the boxes; by default the mapping below.
    virtual bool ShowRow(db::Recordset& rs);
    // The mapping between the boxes and the row.
    virtual QString PositionList() const = 0;
    virtual QString FieldList() const = 0;
    // The save's own checks, in order; false ends the save (the sheet has told why).
    virtual bool OwnChecks() { return true; }
    // The identifying fields of the duplicate test: conditions ("and (FamFl = ?)")
    // with their values.
    virtual SqlTail DuplicateCondition() const = 0;
    // The fields of a new row besides key, kind and number (Pstatus ...).
    virtual bool NewRowFields(db::Recordset&) { return true; }
    // The fields derived from the boxes after the mapping (VidDokText ...); false
    // fails the save (the sheet has reported why).
    virtual bool DerivedFields(db::Recordset&) { return true; }
    // A further condition on the grid's rows (a reason); "" for every row of the kind.
    virtual QString GridFilter() const { return {}; }
    // The check run's checks (between the reset and the error window).
    virtual void RunChecks() {}
    // After a save (ok: written) and after a confirmed Cancel.
    virtual void AfterSave(bool) {}
    virtual void AfterCancel() {}
    // After a row was deleted, before the row now current is shown.
    virtual void AfterDelete() {}
    // An empty editable sheet at opening (Add, where the description says so).
    virtual void OpenEmpty();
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
    bool WriteCurrent(bool adding, long num, bool& reported);
    void setupColumns();
    void writeCount();

    SheetDescription d_;
    EditableControls editable_;
    bool editing_ = false;
    bool loadFailed_ = false;
    bool counted_ = false;  // the count on closing has been written
};

}  // namespace tolva
