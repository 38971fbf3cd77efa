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
#include <vector>

#include "data/DocumentRows.h"
#include "formkit/BoxMapping.h"
#include "formkit/Editability.h"
#include "platform/Form.h"
#include "platform/VbError.h"

namespace tolva {

struct DialogDescription {
    QString windowName;  // "vxd_Mesto"
    QString table;       // "VxodFl"
    SqlTail rowFilter;   // after the key: "AND VidFl = 100042"
    // The row's boxes with their columns, and beside them the position list that the
    // read and the write take together with the pairs' field list.
    ListedMapping row;
    QString extraNames;   // "num|VidFl"
    QString extraValues;  // "0|100042"
    bool hidesAfterSave = false;     // hides (Start closes it) rather than closing
    bool refreshOnActivate = false;  // the refresh runs at every activation
    QString digitsList;              // boxes that keep digits only
    QString incompleteList;          // boxes red while shorter than their maximum, at every change
    // The incomplete mark runs at every key press instead, on the text from before the key.
    bool incompleteOnKeyPress = false;
};

// The menu strip along a dialog's top: save, clear where the dialog has it, the input
// check and exit, on a strip as wide as the window. With accelerators the captions
// underline their first letter.
struct DialogMenu {
    int clientWidth = 0;
    bool clear = false;
    bool accelerators = false;
    int checkWidth = 2200;
};
// A dialog's design: the menu strip's rows, then the body's.
std::vector<vb::ControlDef> DialogDesign(const DialogMenu& menu, const std::vector<vb::ControlDef>& body);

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
    // A save that failed: error is the error raised during the writes, or null when
    // a write or the commit returned failure (and has reported it). By default a
    // raised error is logged and shown under the dialog's log tag.
    virtual void SaveFailed(const VbError* error);

private:
    DialogDescription d_;
    EditableControls editable_;
};

}  // namespace tolva
