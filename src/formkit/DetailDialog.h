#pragma once
// The frame of the detail dialogs: a modal window that edits one section of the
// current document, kept in one keyed row of one document table. Start reads the
// row, the save command writes it (with any further rows of the dialog, in one
// transaction), and when the dialog has closed Start marks the caller's entry
// button entered exactly when the row exists.
//
// A dialog is its description (table, row filter, mapping, extra fields, what
// follows a save) and a few hooks: its refresh, its refusals before a save, further
// writes, and its checks.
#include <QString>

#include "data/DocumentRows.h"
#include "formkit/Editability.h"
#include "platform/Form.h"

namespace tolva {

struct DialogDescription {
    QString windowName;  // "vxd_Mesto"
    QString table;       // "VxodFl"
    SqlTail rowFilter;   // after the key: "AND VidFl = 100042"
    QString positionList;
    QString fieldList;
    QString extraNames;   // "num|VidFl"
    QString extraValues;  // "0|100042"
    bool hidesAfterSave = false;     // hides (Start closes it) rather than closing
    bool refreshOnActivate = false;  // the refresh runs at every activation
    QString digitsList;              // boxes that keep digits only
    QString incompleteList;          // boxes red while shorter than their maximum
};

class DetailDialog : public vb::Form {
    Q_OBJECT
public:
    DetailDialog(DialogDescription description, QWidget* parent = nullptr);

    // True when the row existed at opening, or once a save has succeeded.
    bool Saved = false;

    // Reads the row, follows the editable flag, refreshes, shows the dialog modally
    // and marks Butt (may be null). The dialog's own set-up comes before.
    void RunStart(vb::CommandButton* Butt);

    // The commands.
    void Save();
    void Check();
    void Exit();

    bool QueryUnload() override;

    // The menu strip: Command2(0) save, Command2(1) clear where there is one.
    enum MenuCommand { kSave = 0, kClear = 1 };
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::CommandButton> Command2{"Command2"};
    vb::CommandButton* CheckButton = nullptr;
    vb::CommandButton* ExitButton = nullptr;
    vb::PictureBox* MenuBar = nullptr;

    // The refresh: the codes of the code boxes shown in their options, combos and pickers.
    virtual void RefreshForm() {}

protected:
    // Registers the frame's controls; call before build().
    void registerFrame();
    // Connects the menu strip and the key filters; call after build().
    void connectFrame();
    const DialogDescription& description() const { return d_; }
    EditableControls& editableControls() { return editable_; }
    QString LogTag(const QString& routine) const;

    // ---- the dialog's hooks ----
    // The save's refusals and warnings, in order; false: nothing is written.
    virtual bool OwnRefusals() { return true; }
    // Just before the row is written (a box emptied ...).
    virtual void BeforeWrite() {}
    // Further rows written in the save's transaction, after the dialog's row.
    virtual bool FurtherWrites() { return true; }
    // The check run's checks.
    virtual void RunChecks() {}

private:
    DialogDescription d_;
    EditableControls editable_;
};

}  // namespace tolva
