#pragma once
// The base of every window: a dialog laid out with absolute geometry in twips from a
// compact design table, holding its controls in named control arrays. Esc and Enter
// do only what the window defines (its cancel and default buttons, or its key hook),
// and closing always goes through the window's own QueryUnload.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/HandlerGuard.h"

namespace tolva {

namespace vb {

enum class Kind {
    TextBox, Label, CommandButton, ComboBox, OptionButton, CheckBox, Frame, PictureBox, Line, DatePicker,
    TabControl, ListView, UpDown, DataGrid
};

// One row of a window's design. Geometry in twips relative to the container (the
// window, or the control named by container/containerIndex; on a tab control, its
// page containerPage). A Line's width and height are X2 - X1 and Y2 - Y1. Every field
// has a default, so that a row names only what differs from it:
//   {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 1700, .top = 240,
//    .width = 2000, .height = 285, .maxLength = 13, .tabIndex = 4}
struct ControlDef {
    Kind kind = Kind::Label;
    const char* name = "";
    int index = -1;  // -1 for a control that is not part of an array
    int left = 0, top = 0, width = 0, height = 0;
    // The caption; a text box's text; a tab control's tab captions, joined by "|"
    // (their number is the number of tabs); a grid's caption.
    const char* caption = "";
    const char* tag = "";
    int maxLength = 0;
    int tabIndex = -1;  // -1: the control takes no focus from the keyboard
    const char* container = "";
    int containerIndex = -1;
    bool visible = true;
    int style = 2;  // combo boxes: 0 editable, 1 simple (list always shown), 2 list
    int containerPage = -1;  // on a tab control: its page (-1: the first)
    bool multiLine = false;  // text boxes; option buttons: the caption wraps
    int scrollBars = 0;      // multi-line text boxes: 0 none, 1 horizontal, 2 vertical, 3 both
    bool locked = false;     // text boxes: read-only
    bool enabled = true;
    bool bold = false;
    long backColor = -1;     // BGR or a system colour; -1 the style's own
    int mousePointer = 0;    // kPointerDefault, kPointerCustom ...
    int borderStyle = 1;     // frames: 0 none (no border, no caption), 1 single
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window's name in the log ("W_katalog"); its class name when unset.
    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }
    // A tool window: the tool window's border, and kept out of the task bar.
    bool ToolWindow() const;
    void setToolWindow(bool on);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    // Client area in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    void setClientSize(int widthTwips, int heightTwips);
    // Outer size in twips (the client area plus the frame, as VB measured it).
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);
    long BackColor() const { return backColor_; }
    void setBackColor(long bgr);

    // Arrays and single controls are registered by name before build().
    void registerArray(ControlArrayBase& array);
    template <class T>
    void registerSingle(const QString& name, T*& ref) {
        singles_[name] = [&ref](Control* c) { ref = dynamic_cast<T*>(c); };
    }
    void build(const std::vector<ControlDef>& defs);
    ControlArrayBase* arrayByName(const QString& name) const;
    // Every control the window holds, in design order.
    const std::vector<Control*>& allControls() const { return controls_; }
    Control* findControl(const QString& name, int index = -1) const;
    Control* ActiveControl() const;

    void setCancelButton(CommandButton* b) { cancelButton_ = b; }
    void setDefaultButton(CommandButton* b) { defaultButton_ = b; }
    // Form-level key handling (VB's KeyPreview): runs before the control's own.
    KeyCodeHook onFormKeyDown;

    // Asked before the window closes, whichever way it is closed; false keeps it open.
    // It runs in the handler guard: an error keeps the window open.
    virtual bool QueryUnload() { return true; }
    // Closes the window through QueryUnload; true when it closed.
    bool Unload();

signals:
    // The window became the active one of the program's windows: when it is shown,
    // and when another of the program's windows that was shown after it (a dialog it
    // opened) has gone; then it runs when the event loop next runs, after the code
    // that closed the other window has finished. Message boxes and the system's file
    // dialogs are no windows of the program's; switching to another application and
    // back is no activation either.
    void Activate();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void reject() override;

private:
    Control* create(const ControlDef& def, QWidget* parent);
    void becomeActive();

    std::map<QString, ControlArrayBase*> arrays_;
    std::map<QString, std::function<void(Control*)>> singles_;
    std::map<QString, Control*> singleControls_;
    std::vector<Control*> controls_;
    CommandButton* cancelButton_ = nullptr;
    CommandButton* defaultButton_ = nullptr;
    long backColor_ = -1;
    bool centred_ = false;
    int mousePointer_ = 0;
    QPointer<Form> previousActive_;  // the window that was active before this one
};

}  // namespace vb

}  // namespace tolva
