/*
 * Turns a table of control definitions into a fixed-size dialog and then routes its keys, its
 * closing and its activation. Arrays and single references have to be registered first, because
 * build() looks them up while it creates, places and names the controls row by row. A key press
 * goes through the event filter to the form's key hook, then to the control, and reaches
 * keyPressEvent when nothing below has taken it. Closing asks QueryUnload inside the handler
 * guard, so a handler that fails counts as a refusal. All windows share one pointer to the active
 * form, and the previousActive_ links lead back from it when a window is hidden.
 */
#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include "platform/Grid.h"

namespace tolva {

namespace vb {

namespace {
// VB measured a window's outer size with its frame: a caption bar and borders.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 510;

// The program's window that is active, as the windows' Activate sees it.
QPointer<Form> g_active;

// Empty parts are kept: "A||C" gives three captions with the middle one empty, and so three tabs.
QStringList tabCaptions(const char* caption) {
    return QString::fromUtf8(caption).split(QLatin1Char('|'));
}
}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    // CustomizeWindowHint turns off the default title bar hints, so the title and the close button
    // have to be named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
}

Form::~Form() {
    // The controls die with the dialog, after the window's own members. Before that
    // none of them may reach the window: no hook or signal of theirs runs a handler of
    // it, and the focus leaves them while they are still whole, so that no control is
    // ever handled half destroyed.
    onFormKeyDown = nullptr;
    // Cuts the connections that have this window as receiver; connections between the controls
    // themselves stay. findChildren searches the whole tree, so controls inside frames and tab
    // pages are reached too.
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        // Control is a second base beside the widget class, hence the dynamic cast; plain helper
        // widgets fail it and just lose the event filter.
        if (auto* c = dynamic_cast<Control*>(w)) c->releaseHooks();
    }
    QWidget* f = QApplication::focusWidget();
    if (f && isAncestorOf(f)) f->clearFocus();
}

// A top-level widget's width() leaves out the window frame, so this is the client area. It is
// worked out from whole pixels and need not equal the twips that were set.
int Form::ScaleWidth() const { return toTwips(width()); }
int Form::ScaleHeight() const { return toTwips(height()); }

// Fixing the size keeps the user from resizing the window. The lower bound of one pixel catches
// sizes smaller than the frame: setWidth(100) asks for 100 - 120 = -20 twips and still gets one
// pixel.
void Form::setClientSize(int widthTwips, int heightTwips) {
    setFixedSize(std::max(1, toPixels(widthTwips)), std::max(1, toPixels(heightTwips)));
}

// The outer size is the client size plus constants, not the real frame on screen. A client width
// of 6000 reads as 6120, and setWidth(6120) asks for 6000 again.
int Form::Width() const { return ScaleWidth() + kFrameWidthTwips; }
int Form::Height() const { return ScaleHeight() + kFrameHeightTwips; }
void Form::setWidth(int twips) { setClientSize(twips - kFrameWidthTwips, ScaleHeight()); }
void Form::setHeight(int twips) { setClientSize(ScaleWidth(), twips - kFrameHeightTwips); }

// The window type is a value in several bits, not a flag. Qt::Tool shares bits with Qt::Dialog, so
// the masked value has to be compared whole.
bool Form::ToolWindow() const { return (windowFlags() & Qt::WindowType_Mask) == Qt::Tool; }

// Replaces just the type and keeps the title and close button hints. Qt hides a visible window
// when its flags change, so this belongs before the window is shown.
void Form::setToolWindow(bool on) {
    const Qt::WindowFlags other = windowFlags() & ~Qt::WindowType_Mask;
    setWindowFlags(other | (on ? Qt::Tool : Qt::Dialog));
}

void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    // The qualification is needed: inside the class the plain name would find this method and not
    // the free function.
    vb::setMousePointer(this, pointer);
}

void Form::setBackColor(long bgr) {
    // The number is kept as it was given, so BackColor() returns the same value and not one
    // converted back from the palette.
    backColor_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, bgrToColor(bgr));
    setPalette(p);
    setAutoFillBackground(true);
}

// Keeps just the address, so the array must outlive its use by the window. A second array of the
// same name replaces the first in the lookup.
void Form::registerArray(ControlArrayBase& array) { arrays_[array.name()] = &array; }

ControlArrayBase* Form::arrayByName(const QString& name) const {
    auto it = arrays_.find(name);
    return it == arrays_.end() ? nullptr : it->second;
}

// A negative index looks among the single controls, any other index in the array of that name.
// Names compare case-sensitively, and during build() only the rows already handled can be found.
Control* Form::findControl(const QString& name, int index) const {
    if (index < 0) {
        auto it = singleControls_.find(name);
        return it == singleControls_.end() ? nullptr : it->second;
    }
    ControlArrayBase* a = arrayByName(name);
    return a ? a->item(index) : nullptr;
}

// Makes the control and sets what is particular to its kind; build() does the rest, such as place,
// tag and colours. The Qt parent passed in owns the new widget.
Control* Form::create(const ControlDef& def, QWidget* parent) {
    const QString caption = QString::fromUtf8(def.caption);
    switch (def.kind) {
        case Kind::TextBox: {
            auto* c = new TextBox(parent);
            c->setMaxLength(def.maxLength);
            if (def.multiLine) {
                c->setScrollBars(def.scrollBars);
                c->setMultiLine(true);
            }
            c->setText(caption);
            if (def.locked) c->setLocked(true);
            return c;
        }
        case Kind::Label: {
            auto* c = new Label(parent);
            c->setCaption(caption);
            return c;
        }
        case Kind::CommandButton: {
            auto* c = new CommandButton(parent);
            c->setCaption(caption);
            return c;
        }
        case Kind::ComboBox: return new ComboBox(parent, def.style);
        case Kind::OptionButton: {
            auto* c = new OptionButton(parent);
            c->setCaption(caption);
            if (def.multiLine) c->setWordWrap(true);
            return c;
        }
        case Kind::CheckBox: {
            auto* c = new CheckBox(parent);
            c->setCaption(caption);
            return c;
        }
        case Kind::Frame: {
            auto* c = new Frame(parent);
            c->setCaption(caption);
            c->setBorderStyle(def.borderStyle);
            return c;
        }
        case Kind::PictureBox: return new PictureBox(parent);
        case Kind::Line: return new Line(parent);
        case Kind::DatePicker: return new DatePicker(parent);
        case Kind::TabControl: {
            auto* c = new TabControl(parent);
            const QStringList tabs = tabCaptions(def.caption);
            // The number of tabs is set first, so that every index used in the caption loop has
            // its tab.
            c->setTabs(static_cast<int>(tabs.size()));
            for (int i = 0; i < tabs.size(); ++i) c->setTabCaption(i, tabs[i]);
            return c;
        }
        case Kind::ListView: return new ListView(parent);
        case Kind::UpDown: return new UpDown(parent);
        case Kind::DataGrid: {
            auto* c = new DataGrid(parent);
            c->setCaption(caption);
            return c;
        }
    }
    // Every Kind has a case above. A new one needs its own, because build() uses the returned
    // control without testing it.
    return nullptr;
}

// Rows are handled in table order, so a container has to stand before the controls inside it. An
// error thrown for one row leaves the controls of the earlier rows in place.
void Form::build(const std::vector<ControlDef>& defs) {
    for (const ControlDef& def : defs) {
        QWidget* parent = this;
        if (def.container && *def.container) {
            Control* host = findControl(QString::fromUtf8(def.container), def.containerIndex);
            if (!host)
                throw VbError(vberr::kNoSuchControl, QString::fromUtf8(def.container),
                              QStringLiteral("Контейнер не найден"));
            // Children of a tab control belong to one of its pages, not to the control itself; the
            // default page of -1 becomes page 0.
            if (auto* tab = dynamic_cast<TabControl*>(host)) parent = &tab->page(std::max(0, def.containerPage));
            else parent = host->widget();
        }
        Control* c = create(def, parent);
        if (def.kind == Kind::Line) {
            // A line takes two end points: left 100 and width 500 run from X 100 to X 600. A
            // negative width or height is therefore valid here and slants the line the other way.
            static_cast<Line*>(c)->setLine(def.left, def.top, def.left + def.width, def.top + def.height);
        } else {
            c->move(def.left, def.top, def.width, def.height);
        }
        c->setTag(QString::fromUtf8(def.tag));
        c->setTabIndex(def.tabIndex);
        const QString name = QString::fromUtf8(def.name);
        if (def.index >= 0) {
            ControlArrayBase* a = arrayByName(name);
            if (!a) throw VbError(vberr::kNoSuchControl, name, QStringLiteral("Массив не зарегистрирован"));
            a->addControl(def.index, c);
        } else {
            c->setIdentity(name, -1);
            singleControls_[name] = c;
            auto it = singles_.find(name);
            // Sets the window's registered pointer. The registration casts to the declared type,
            // so a row of another kind leaves that pointer null.
            if (it != singles_.end()) it->second(c);
        }
        if (!def.visible) c->setVisible(false);
        if (!def.enabled) c->setEnabled(false);
        if (def.bold) c->setFontBold(true);
        if (def.backColor != -1) c->setBackColor(def.backColor);
        if (def.mousePointer != 0) c->setMousePointer(def.mousePointer);
        // The window's key preview sees the keys before the control does.
        c->keyWidget()->installEventFilter(this);
        controls_.push_back(c);
    }
    // Tab order follows TabIndex.
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->TabIndex() >= 0) order.push_back(c);
    // The stable sort keeps design order among controls with the same TabIndex.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    // Links neighbours pair by pair: indexes 2, 0, 1 are sorted to 0, 1, 2 and give the links 0 to
    // 1 and 1 to 2. The loop has to run in ascending order, as each call builds on the one before.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1]->widget(), order[i]->widget());
    for (Control* c : controls_)
        if (c->TabIndex() < 0 && c->typeName() != QLatin1String("Label")) {
            c->widget()->setFocusPolicy(Qt::NoFocus);
            // The editing area of a text box can take the focus by itself, so it needs the policy
            // as well as the outer widget.
            if (auto* t = dynamic_cast<TextBox*>(c); t && t->textArea()) t->textArea()->setFocusPolicy(Qt::NoFocus);
        }
    // These kinds never take the focus, even when their row has a TabIndex of 0 or more.
    for (Control* c : controls_)
        if (c->typeName() == QLatin1String("Label") || c->typeName() == QLatin1String("Frame") ||
            c->typeName() == QLatin1String("Line") || c->typeName() == QLatin1String("PictureBox"))
            c->widget()->setFocusPolicy(Qt::NoFocus);
}

Control* Form::ActiveControl() const {
    QWidget* f = QApplication::focusWidget();
    for (Control* c : controls_) {
        QWidget* w = c->widget();
        if (f && (f == w || w->isAncestorOf(f))) return c;
    }
    return nullptr;
}

// A hidden window has nothing left to close, so just the question is asked and its answer
// returned; a failed handler leaves that answer false. A visible window goes through close() and
// closeEvent.
bool Form::Unload() {
    if (isHidden()) {
        bool allow = false;
        runGuarded(this, QStringLiteral("Form_QueryUnload"), [&] { allow = QueryUnload(); });
        return allow;
    }
    return close();
}

void Form::closeEvent(QCloseEvent* e) {
    bool allow = false;
    // An error in the window's close handling keeps it open, as it was.
    runGuarded(this, QStringLiteral("Form_QueryUnload"), [&] { allow = QueryUnload(); });
    if (!allow) {
        e->ignore();
        return;
    }
    e->accept();
}

// QDialog's own reject would hide the window without asking QueryUnload. closeEvent in turn must
// not call the QDialog version, which calls reject() and would lead back here.
void Form::reject() { close(); }

void Form::showEvent(QShowEvent* e) {
    // Centred on the first showing only, so a window shown again stays where the user moved it.
    if (!centred_) {
        centred_ = true;
        const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
        QRect area = host ? host->frameGeometry() : QRect();
        if (!host || !host->isVisible()) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
        }
        // Both centres are taken without the frame of this window: for an area centred at (500,
        // 400) and a 200 by 100 window, whose own centre is (99, 49), the corner goes to (401,
        // 351).
        if (area.isValid()) move(area.center() - rect().center());
    }
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored, and is no activation.
    if (!e->spontaneous()) becomeActive();
}

void Form::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (e->spontaneous() || g_active != this) return;
    // The window that was active before this one is active again once the code that
    // closed this one has finished.
    g_active = nullptr;
    // Walks back past windows hidden meanwhile. If A opened B and B opened C, and B was hidden
    // before C, hiding C leads to A. A destroyed window reads as null and ends the walk.
    QPointer<Form> back = previousActive_;
    while (back && (back->isHidden() || back == this)) back = back->previousActive_;
    if (!back) return;
    QMetaObject::invokeMethod(
        back.data(),
        [back] {
            if (back && back->isVisible()) back->becomeActive();
        },
        Qt::QueuedConnection);
}

// Records the new active window before the signal, so a window opened by an Activate handler gets
// this one as its predecessor. On the way back from hideEvent g_active is null, so the returning
// window keeps its older link.
void Form::becomeActive() {
    if (g_active == this) return;
    if (g_active) previousActive_ = g_active;
    g_active = this;
    runGuarded(this, QStringLiteral("Form_Activate"), [this] { emit Activate(); });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && onFormKeyDown) {
        auto* e = static_cast<QKeyEvent*>(event);
        int code = 0;
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: code = 13; break;
            case Qt::Key_Escape: code = 27; break;
            case Qt::Key_F1: code = 112; break;
            // Below 0x01000000 Qt's key codes are character codes, so the A key gives 65. Other
            // special keys, F2 or the arrows for example, give 0 and pass by the hook.
            default: code = e->key() < 0x01000000 ? QChar(e->key()).toUpper().unicode() : 0; break;
        }
        if (code) {
            // Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3.
            int shift = (e->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                        (e->modifiers() & Qt::ControlModifier ? 2 : 0) |
                        (e->modifiers() & Qt::AltModifier ? 4 : 0);
            // A key preview that failed has the key swallowed.
            if (!runGuarded(this, QStringLiteral("Form_KeyDown"), [&] { onFormKeyDown(code, shift); })) return true;
            // The hook swallows a key by setting the code to 0. Changing it to another non-zero
            // code has no effect, as the control still receives the original event.
            if (code == 0) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Esc and Enter are accepted even without an enabled button to click; otherwise QDialog would
// reject the dialog or press a button of its own choice.
void Form::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
            if (cancelButton_ && cancelButton_->isEnabled()) cancelButton_->click();
            e->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (defaultButton_ && defaultButton_->isEnabled()) defaultButton_->click();
            e->accept();
            return;
        default: QDialog::keyPressEvent(e);
    }
}

}  // namespace vb

}  // namespace tolva
