#include "platform/Controls.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <QValidator>

#include "platform/ComboBoxDetails.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace vb {

QColor bgrToColor(long bgr) {
    if (bgr & 0x80000000L) {
        const QPalette p = QApplication::palette();
        switch (bgr & 0xFF) {
            case 0x04: return p.color(QPalette::Window);          // menu
            case 0x05: return p.color(QPalette::Base);            // window background
            case 0x08: return p.color(QPalette::Text);            // window text
            case 0x0D: return p.color(QPalette::Highlight);
            case 0x0E: return p.color(QPalette::HighlightedText);
            case 0x0F: return p.color(QPalette::Button);          // button face
            case 0x11: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
            case 0x12: return p.color(QPalette::ButtonText);
            default: return p.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void setMousePointer(QWidget* w, int pointer) {
    switch (pointer) {
        case kPointerArrow: w->setCursor(Qt::ArrowCursor); break;
        case kPointerHourglass: w->setCursor(Qt::WaitCursor); break;
        case kPointerArrowHourglass: w->setCursor(Qt::BusyCursor); break;
        case kPointerCustom: w->setCursor(Qt::PointingHandCursor); break;
        default: w->unsetCursor(); break;
    }
}

long colorToBgr(const QColor& c) {
    return static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
           (static_cast<long>(c.blue()) << 16);
}

// ---- key codes as VB numbered them ----

namespace {

int vbKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Meta: return 91;
        case Qt::Key_NumLock: return 144;
        default: break;
    }
    const QString t = e->text();
    return t.isEmpty() ? 0 : t.at(0).toUpper().unicode();
}

int vbShift(const QKeyEvent* e) {
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

int vbKeyAscii(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        default: break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    return t.at(0).unicode();
}

int vbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int vbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

bool insideOf(const QWidget* outer, const QWidget* w) { return w && (w == outer || outer->isAncestorOf(w)); }

// Focus that comes and goes with the window's activation or a popup is no change of
// the control that has it, as the old runtime saw it.
bool countsForFocus(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

// Runs a control's hooks for the events of its widgets: the key hooks for the
// events of its key widget, the mouse hooks for the presses and releases on any of
// its widgets, GotFocus and LostFocus when the focus enters or leaves the control.
class EventHooks : public QObject {
public:
    EventHooks(Control* c, QObject* parent) : QObject(parent), c_(c) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (watched == c_->keyWidget() && !replaying_) return keyPress(watched, static_cast<QKeyEvent*>(event));
                break;
            case QEvent::KeyRelease:
                if (watched == c_->keyWidget() && c_->onKeyUp) {
                    auto* e = static_cast<QKeyEvent*>(event);
                    int code = vbKeyCode(e);
                    if (!c_->guard("KeyUp", [&] { c_->onKeyUp(code, vbShift(e)); })) return true;
                    if (code == 0) return true;
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease: {
                const bool up = event->type() == QEvent::MouseButtonRelease;
                const MouseHook& hook = up ? c_->onMouseUp : c_->onMouseDown;
                if (hook && watched->isWidgetType()) {
                    auto* e = static_cast<QMouseEvent*>(event);
                    const QPoint p = static_cast<QWidget*>(watched)->mapTo(c_->widget(), e->position().toPoint());
                    c_->guard(up ? "MouseUp" : "MouseDown", [&] {
                        hook(vbButton(e->button()), vbShift(e->modifiers()), toTwips(p.x()), toTwips(p.y()));
                    });
                }
                break;
            }
            case QEvent::FocusIn:
                if (countsForFocus(static_cast<QFocusEvent*>(event)) && !c_->hasFocus_) {
                    c_->hasFocus_ = true;
                    if (c_->onGotFocus) c_->guard("GotFocus", [&] { c_->onGotFocus(); });
                }
                break;
            case QEvent::FocusOut:
                if (countsForFocus(static_cast<QFocusEvent*>(event)) && c_->hasFocus_ &&
                    !insideOf(c_->widget(), QApplication::focusWidget())) {
                    c_->hasFocus_ = false;
                    if (c_->onLostFocus) c_->guard("LostFocus", [&] { c_->onLostFocus(); });
                }
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool keyPress(QObject* watched, QKeyEvent* e) {
        if (c_->onKeyDown) {
            int code = vbKeyCode(e);
            // A hook that failed has the key swallowed: the box stays as it was.
            if (!c_->guard("KeyDown", [&] { c_->onKeyDown(code, vbShift(e)); })) return true;
            if (code == 0) return true;
        }
        int ascii = vbKeyAscii(e);
        if (c_->onKeyPress && ascii != 0) {
            const int before = ascii;
            if (!c_->guard("KeyPress", [&] { c_->onKeyPress(ascii); })) return true;
            if (ascii == 0) return true;
            if (ascii != before) {
                insertReplacement(watched, ascii, e);
                return true;
            }
        }
        return false;
    }

    void insertReplacement(QObject* watched, int ascii, QKeyEvent* e) {
        const QString text(QChar(static_cast<char16_t>(ascii)));
        if (auto* le = qobject_cast<QLineEdit*>(watched)) {
            le->insert(text);
            return;
        }
        if (auto* area = qobject_cast<QPlainTextEdit*>(watched)) {
            area->insertPlainText(text);
            return;
        }
        if (auto* cb = qobject_cast<QComboBox*>(watched); cb && cb->lineEdit()) {
            cb->lineEdit()->insert(text);
            return;
        }
        replaying_ = true;
        QKeyEvent again(QEvent::KeyPress, 0, e->modifiers(), text);
        QCoreApplication::sendEvent(watched, &again);
        replaying_ = false;
    }

    Control* c_;
    bool replaying_ = false;
};

// ---- Control ----

Control::~Control() {
    if (!hooks_) return;
    auto* w = static_cast<QWidget*>(hooks_->parent());
    releaseHooks();
    // The widget part outlives this part: the focus leaves the control now, while no
    // filter of its can meet a control half destroyed.
    QWidget* f = QApplication::focusWidget();
    if (f && (f == w || w->isAncestorOf(f))) f->clearFocus();
}

void Control::releaseHooks() {
    delete hooks_;
    hooks_ = nullptr;
}

bool Control::Visible() const { return !widget()->isHidden(); }
void Control::setVisible(bool on) { widget()->setVisible(on); }

bool Control::Enabled() const {
    const QWidget* w = widget();
    return w->parentWidget() ? w->isEnabledTo(w->parentWidget()) : w->isEnabled();
}
void Control::setEnabled(bool on) { widget()->setEnabled(on); }

namespace {
struct Geometry {
    int left, top, width, height;
};
Geometry twipsOf(const QWidget* w) {
    const QVariant v = w->property("vbTwips");
    if (v.isValid()) {
        const QList<QVariant> l = v.toList();
        return {l[0].toInt(), l[1].toInt(), l[2].toInt(), l[3].toInt()};
    }
    const QRect r = w->geometry();
    return {toTwips(r.x()), toTwips(r.y()), toTwips(r.width()), toTwips(r.height())};
}
void applyTwips(QWidget* w, const Geometry& g) {
    w->setProperty("vbTwips", QList<QVariant>{g.left, g.top, g.width, g.height});
    w->setGeometry(toPixels(g.left), toPixels(g.top), std::max(1, toPixels(g.width)),
                   std::max(1, toPixels(g.height)));
}
}  // namespace

int Control::Left() const { return twipsOf(widget()).left; }
int Control::Top() const { return twipsOf(widget()).top; }
int Control::Width() const { return twipsOf(widget()).width; }
int Control::Height() const { return twipsOf(widget()).height; }

void Control::applyGeometry(int left, int top, int width, int height) {
    applyTwips(widget(), {left, top, width, height});
    geometryChanged();
}

void Control::setLeft(int twips) {
    const Geometry g = twipsOf(widget());
    applyGeometry(twips, g.top, g.width, g.height);
}
void Control::setTop(int twips) {
    const Geometry g = twipsOf(widget());
    applyGeometry(g.left, twips, g.width, g.height);
}
void Control::setWidth(int twips) {
    const Geometry g = twipsOf(widget());
    applyGeometry(g.left, g.top, twips, g.height);
}
void Control::setHeight(int twips) {
    const Geometry g = twipsOf(widget());
    applyGeometry(g.left, g.top, g.width, twips);
}
void Control::move(int left, int top, int width, int height) { applyGeometry(left, top, width, height); }

bool Control::FontBold() const { return widget()->font().bold(); }
void Control::setFontBold(bool on) {
    QFont f = widget()->font();
    f.setBold(on);
    widget()->setFont(f);
}

void Control::setForeColor(long bgr) {
    foreColor_ = bgr;
    QPalette p = widget()->palette();
    p.setColor(QPalette::WindowText, bgrToColor(bgr));
    p.setColor(QPalette::Text, bgrToColor(bgr));
    p.setColor(QPalette::ButtonText, bgrToColor(bgr));
    widget()->setPalette(p);
}

void Control::setBackColor(long bgr) {
    backColor_ = bgr;
    QPalette p = widget()->palette();
    p.setColor(QPalette::Window, bgrToColor(bgr));
    p.setColor(QPalette::Base, bgrToColor(bgr));
    p.setColor(QPalette::Button, bgrToColor(bgr));
    widget()->setPalette(p);
    widget()->setAutoFillBackground(true);
}

void Control::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    vb::setMousePointer(widget(), pointer);
}

void Control::SetFocus() { widget()->setFocus(Qt::OtherFocusReason); }

QString Control::handlerName(const char* event) const {
    QString n = name_ + QLatin1Char('_') + QLatin1String(event);
    if (index_ >= 0) n += QStringLiteral("(%1)").arg(index_);
    return n;
}

void Control::installHooks() {
    if (!hooks_) hooks_ = new EventHooks(this, widget());
    widget()->installEventFilter(hooks_);
}

void Control::attachHooks(QWidget* inner) {
    if (!hooks_) installHooks();
    if (inner) inner->installEventFilter(hooks_);
}

// ---- TextBox ----

namespace {

// The line edit cuts what is typed or pasted at its limit in UTF-16 units, which can
// leave the first half of a surrogate pair: a pair that does not fit is left out whole.
class WholePairs : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool paired = c.isHighSurrogate() ? i + 1 < input.size() && input[i + 1].isLowSurrogate()
                                : c.isLowSurrogate() ? i > 0 && input[i - 1].isHighSurrogate()
                                                     : true;
            if (paired) continue;
            input.remove(i, 1);
            if (pos > i) --pos;
            --i;
        }
        return Acceptable;
    }
};

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    installHooks();
    QLineEdit::setMaxLength(32767);
    setValidator(new WholePairs(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A pair left out at the limit gives the text it had: no change.
        if (text() == changed_) return;
        changed_ = text();
        if (area_ && !syncing_) {
            syncing_ = true;
            showInArea(QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            syncing_ = false;
        }
        emit Change();
    });
}

QWidget* TextBox::keyWidget() { return area_ ? static_cast<QWidget*>(area_) : this; }

void TextBox::setText(const QString& t) { QLineEdit::setText(LeftUnits(t, QLineEdit::maxLength())); }

void TextBox::setMaxLength(int n) {
    maxLength_ = n < 0 ? 0 : n;
    QLineEdit::setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TextBox::setLocked(bool on) {
    setReadOnly(on);
    if (area_) area_->setReadOnly(on);
}

// Positions in the text (line breaks CR LF) and in the text area (line breaks LF).
int TextBox::areaPos(int textPos) const {
    const QString t = text();
    int pos = 0;
    for (int i = 0; i < textPos && i < t.size(); ++i)
        if (!(t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))) ++pos;
    return pos;
}

int TextBox::textPos(int areaPos) const {
    const QString t = text();
    int pos = 0;
    for (int i = 0; i < t.size() && areaPos > 0; ++i) {
        ++pos;
        if (t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) continue;
        --areaPos;
    }
    return pos;
}

int TextBox::SelStart() const {
    if (area_) return textPos(area_->textCursor().selectionStart());
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int pos) {
    if (!area_) {
        setCursorPosition(pos);
        return;
    }
    QTextCursor c = area_->textCursor();
    c.setPosition(std::clamp(areaPos(pos), 0, static_cast<int>(area_->document()->characterCount()) - 1));
    area_->setTextCursor(c);
}

int TextBox::SelLength() const {
    if (area_) {
        const QTextCursor c = area_->textCursor();
        return textPos(c.selectionEnd()) - textPos(c.selectionStart());
    }
    return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void TextBox::setSelLength(int len) {
    if (!area_) {
        setSelection(SelStart(), len);
        return;
    }
    const int start = SelStart();
    QTextCursor c = area_->textCursor();
    const int last = static_cast<int>(area_->document()->characterCount()) - 1;
    c.setPosition(std::clamp(areaPos(start), 0, last));
    c.setPosition(std::clamp(areaPos(start + len), 0, last), QTextCursor::KeepAnchor);
    area_->setTextCursor(c);
}

void TextBox::setMultiLine(bool on) {
    if (on == MultiLine()) return;
    if (!on) {
        setFocusProxy(nullptr);
        delete area_;
        area_ = nullptr;
        setEchoMode(QLineEdit::Normal);
        return;
    }
    area_ = new QPlainTextEdit(this);
    area_->setGeometry(rect());
    area_->setReadOnly(isReadOnly());
    area_->setTabChangesFocus(true);
    area_->setFocusPolicy(focusPolicy());
    setFocusProxy(area_);
    // The line edit only stores the text: it shows nothing, so that no edit lays
    // out the whole text a second time.
    setEchoMode(QLineEdit::NoEcho);
    syncing_ = true;
    area_->setPlainText(QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    syncing_ = false;
    connect(area_, &QPlainTextEdit::textChanged, this, [this] { areaEdited(); });
    attachHooks(area_);
    attachHooks(area_->viewport());
    setScrollBars(scrollBars_);
    area_->show();
}

// The text area takes a new text by replacing only the part that differs, so that a
// filter that rewrites one character does not rebuild and lay out the whole text.
void TextBox::showInArea(const QString& shown) {
    QTextDocument* doc = area_->document();
    const QString old = doc->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const qsizetype common = std::min(old.size(), shown.size());
    qsizetype head = 0;
    while (head < common && old[head] == shown[head]) ++head;
    // A pair is replaced whole.
    if (head > 0 && old[head - 1].isHighSurrogate()) --head;
    qsizetype tail = 0;
    while (tail < common - head && old[old.size() - 1 - tail] == shown[shown.size() - 1 - tail]) ++tail;
    if (tail > 0 && old[old.size() - tail].isLowSurrogate()) --tail;
    if (head < old.size() || head < shown.size()) {
        // As a new text: no undo step, the caret at the start.
        doc->setUndoRedoEnabled(false);
        QTextCursor c(doc);
        c.setPosition(static_cast<int>(head));
        c.setPosition(static_cast<int>(old.size() - tail), QTextCursor::KeepAnchor);
        c.insertText(shown.mid(head, shown.size() - tail - head));
        doc->setUndoRedoEnabled(true);
    }
    area_->setTextCursor(QTextCursor(doc));
}

void TextBox::areaEdited() {
    if (syncing_) return;
    QString t = area_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const bool tooLong = maxLength_ > 0 && t.size() > maxLength_;
    if (tooLong) t = LeftUnits(t, maxLength_);
    syncing_ = true;
    QLineEdit::setText(t);
    if (tooLong) {
        // What does not fit is refused, as on one line.
        const int cursor = area_->textCursor().position();
        showInArea(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QTextCursor c = area_->textCursor();
        c.setPosition(std::min(cursor, static_cast<int>(area_->document()->characterCount()) - 1));
        area_->setTextCursor(c);
    }
    syncing_ = false;
}

void TextBox::setScrollBars(int bars) {
    scrollBars_ = std::clamp(bars, 0, 3);
    if (!area_) return;
    const bool horizontal = scrollBars_ & 1;
    const bool vertical = scrollBars_ & 2;
    area_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area_->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    // A multi-line box is edited in its text area; keys the area leaves go to the window.
    if (area_) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    if (area_) area_->setGeometry(rect());
}

void TextBox::geometryChanged() {
    if (area_) area_->setGeometry(rect());
}

void TextBox::setForeColor(long bgr) { Control::setForeColor(bgr); }
void TextBox::setBackColor(long bgr) { Control::setBackColor(bgr); }

void TextBox::typeText(const QString& text) {
    QWidget* target = keyWidget();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair is one character, typed as one key.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const QString pair = text.mid(i++, 2);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, pair);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, pair);
            QCoreApplication::sendEvent(target, &release);
            continue;
        }
        int key = 0;
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) key = Qt::Key_Return;
        else if (ch == QChar(8)) key = Qt::Key_Backspace;
        else if (ch.isLetterOrNumber() && ch.unicode() < 128) key = ch.toUpper().unicode();
        const QString t = key == Qt::Key_Return ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QCoreApplication::sendEvent(target, &release);
    }
}

// ---- Label ----

Label::Label(QWidget* parent) : QLabel(parent) {
    installHooks();
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
void Label::setForeColor(long bgr) { Control::setForeColor(bgr); }
void Label::setBackColor(long bgr) { Control::setBackColor(bgr); }

void Label::mousePressEvent(QMouseEvent* e) {
    // The label takes the press, so that its release (the click) comes back to it.
    if (e->button() == Qt::LeftButton) e->accept();
    else QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && doubleClicked_) {
        doubleClicked_ = false;
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        guard("Click", [this] { emit Click(); });
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        e->accept();
        doubleClicked_ = true;
        guard("DblClick", [this] { emit DblClick(); });
        return;
    }
    QLabel::mouseDoubleClickEvent(e);
}

// ---- CommandButton ----

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    installHooks();
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { guard("Click", [this] { emit Click(); }); });
}

// ---- ComboBox ----

namespace {

// The items of a list: their texts one after the other in one text, and their data
// side by side, so that a list of thousands of items is a few arrays rather than an
// object or a string per item. Any other role, a text set later, a text that is no
// string and a data that is no number are kept per item as given; an item Qt's own
// insertion made has no data until it is set. Everything a list asks of its items
// answers as a QStandardItemModel's items do.
class ComboItems : public QAbstractListModel {
public:
    explicit ComboItems(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(spans_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!has(index)) return {};
        const auto row = static_cast<size_t>(index.row());
        const QMap<int, QVariant>& other = other_[row];
        if (role == Qt::EditRole) role = Qt::DisplayRole;
        if (!other.isEmpty()) {
            const auto found = other.constFind(role);
            if (found != other.cend()) return *found;
        }
        if (role == Qt::DisplayRole) return text(row);
        if (role == Qt::UserRole) return QVariant::fromValue<qlonglong>(data_[row]);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!has(index)) return false;
        const auto row = static_cast<size_t>(index.row());
        QMap<int, QVariant>& other = other_[row];
        if (role == Qt::EditRole) role = Qt::DisplayRole;
        const QVariant was = data(index, role);
        if (was.metaType() == value.metaType() && was == value) return true;  // no change to tell
        if (role == Qt::UserRole && value.metaType().id() == QMetaType::LongLong) {
            data_[row] = value.toLongLong();
            other.remove(role);
        } else if (value.isValid() || role == Qt::DisplayRole || role == Qt::UserRole) {
            other.insert(role, value);  // an invalid text or data: the role is not set
        } else {
            other.remove(role);
        }
        const QList<int> roles = role == Qt::DisplayRole ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role};
        emit dataChanged(index, index, roles);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!has(index)) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
               Qt::ItemIsDropEnabled;
    }
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        const QMap<int, QVariant> unset{{Qt::UserRole, QVariant()}};
        const auto at = static_cast<size_t>(row), n = static_cast<size_t>(count);
        spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(at), n, Span{});
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(at), n, 0);
        other_.insert(other_.begin() + static_cast<std::ptrdiff_t>(at), n, unset);
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        if (row == 0 && count == rowCount()) {
            chars_.clear();
            spans_.clear();
            data_.clear();
            other_.clear();
        } else {
            const auto from = static_cast<std::ptrdiff_t>(row), to = static_cast<std::ptrdiff_t>(row + count);
            spans_.erase(spans_.begin() + from, spans_.begin() + to);
            data_.erase(data_.begin() + from, data_.begin() + to);
            other_.erase(other_.begin() + from, other_.begin() + to);
        }
        endRemoveRows();
        return true;
    }

    // Items added at the end: their texts one after the other, each ending where
    // ends says, and their data.
    void append(const QString& texts, const std::vector<qsizetype>& ends, const std::vector<long>& data) {
        if (ends.empty()) return;
        const size_t first = spans_.size();
        beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + ends.size() - 1));
        const qsizetype base = chars_.size();
        if (base == 0) chars_ = texts;  // shares the caller's text
        else chars_ += texts;
        spans_.reserve(first + ends.size());
        qsizetype from = 0;
        for (const qsizetype end : ends) {
            spans_.push_back({base + from, end - from});
            from = end;
        }
        data_.reserve(spans_.size());
        for (size_t i = 0; i < ends.size(); ++i) data_.push_back(i < data.size() ? data[i] : 0);
        other_.resize(spans_.size());
        endInsertRows();
    }
    // The item data of a row as a number (0 for none).
    qlonglong number(int row) const {
        const QMap<int, QVariant>& other = other_[static_cast<size_t>(row)];
        if (!other.isEmpty()) {
            const auto found = other.constFind(Qt::UserRole);
            if (found != other.cend()) return found->toLongLong();
        }
        return data_[static_cast<size_t>(row)];
    }

private:
    struct Span {
        qsizetype from = 0;
        qsizetype size = 0;
    };
    bool has(const QModelIndex& index) const {
        return index.isValid() && index.model() == this && static_cast<size_t>(index.row()) < spans_.size() &&
               index.column() == 0;
    }
    QString text(size_t row) const {
        const Span s = spans_[row];
        return s.size == 0 ? QString() : QString(chars_.constData() + s.from, s.size);
    }

    QString chars_;             // the texts the items were added with
    std::vector<Span> spans_;   // each item's text in chars_
    std::vector<qlonglong> data_;
    std::vector<QMap<int, QVariant>> other_;  // mostly empty
};

ComboItems* itemsOf(const QComboBox& combo) { return dynamic_cast<ComboItems*>(combo.model()); }

}  // namespace

ComboBox::ComboBox(QWidget* parent, int style) : QComboBox(parent) {
    installHooks();
    setModel(new ComboItems(this));
    setStyle(style);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int) { guard("Click", [this] { emit Click(); }); });
    // A chosen item is shown from its beginning, not scrolled to its end; the list of
    // a simple combo shows the choice.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (lineEdit()) lineEdit()->setCursorPosition(0);
        if (list_) list_->setCurrentIndex(model()->index(i, modelColumn()));
    });
    applyComboBoxDetails(*this);
}

// Keys reach an editable combo itself (its edit line's focus proxy), which hands them
// to the edit line directly, past any event filter: the hooks watch the combo.
QWidget* ComboBox::keyWidget() { return this; }

void ComboBox::setStyle(int style) {
    style_ = style;
    const bool editable = style == 0 || style == 1;
    if (editable != isEditable()) {
        setEditable(editable);
        if (editable) {
            setInsertPolicy(QComboBox::NoInsert);
            setCompleter(nullptr);
            attachHooks(lineEdit());
            // Typed text that is no item's leaves the combo with no choice, as VB did.
            connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
                guard("Change", [&] { typed(text); });
            });
        }
    }
    if (style == 1 && !list_) {
        list_ = new QListView(this);
        list_->setModel(model());
        list_->setModelColumn(modelColumn());
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setFocusPolicy(Qt::NoFocus);
        attachHooks(list_->viewport());
        connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) {
            if (!i.isValid()) return;
            setCurrentIndex(i.row());
            guard("Click", [this] { emit Click(); });
        });
        list_->show();
    } else if (style != 1 && list_) {
        delete list_;
        list_ = nullptr;
    }
    layoutSimple();
}

void ComboBox::typed(const QString& text) {
    const int match = findText(text, Qt::MatchFixedString);
    if (match != currentIndex()) {
        const QSignalBlocker block(this);
        const int cursor = lineEdit()->cursorPosition();
        setCurrentIndex(match);
        setEditText(text);
        lineEdit()->setCursorPosition(cursor);
        if (list_) list_->setCurrentIndex(model()->index(match, modelColumn()));
    }
    emit Change();
}

void ComboBox::showPopup() {
    if (style_ == 1) return;  // the list is always shown
    QComboBox::showPopup();
}

void ComboBox::layoutSimple() {
    if (!list_ || !lineEdit()) return;
    const int edit = std::min(height(), std::max(lineEdit()->sizeHint().height(), toPixels(315)));
    lineEdit()->setGeometry(0, 0, width(), edit);
    list_->setGeometry(0, edit, width(), std::max(0, height() - edit));
    list_->setVisible(height() - edit > 4);
}

bool ComboBox::event(QEvent* e) {
    const bool done = QComboBox::event(e);
    if (list_) {
        switch (e->type()) {
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::StyleChange:
            case QEvent::FontChange:
            case QEvent::LayoutRequest:
            case QEvent::Polish: layoutSimple(); break;
            default: break;
        }
    }
    return done;
}

void ComboBox::paintEvent(QPaintEvent* e) {
    if (style_ == 1) return;  // the edit line and the list draw themselves
    QComboBox::paintEvent(e);
}

void ComboBox::geometryChanged() { layoutSimple(); }

void ComboBox::AddItem(const QString& text, long itemData) {
    AddItems(QStringList{text}, {itemData});
}

void ComboBox::AddItems(const QStringList& texts, const std::vector<long>& itemData) {
    Items items;
    items.ends.reserve(static_cast<size_t>(texts.size()));
    for (const QString& t : texts) {
        items.texts += t;
        items.ends.push_back(items.texts.size());
    }
    items.data = itemData;
    AddItems(items);
}

void ComboBox::AddItems(const Items& items) {
    ComboItems* list = itemsOf(*this);
    const QSignalBlocker block(this);
    const int before = currentIndex();
    const QString typed = isEditable() ? currentText() : QString();
    const auto n = static_cast<qsizetype>(items.ends.size());
    if (list && count() + n <= maxCount()) {
        list->append(items.texts, items.ends, items.data);
    } else {
        for (qsizetype i = 0, from = 0; i < n; from = items.ends[static_cast<size_t>(i)], ++i) {
            const qsizetype end = items.ends[static_cast<size_t>(i)];
            const long data = static_cast<size_t>(i) < items.data.size() ? items.data[static_cast<size_t>(i)] : 0;
            addItem(end == from ? QString() : items.texts.mid(from, end - from), QVariant::fromValue<qlonglong>(data));
        }
    }
    if (before < 0) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(typed);
    }
}

void ComboBox::Clear() {
    const QSignalBlocker block(this);
    clear();
}

long ComboBox::ItemData(int i) const {
    if (i < 0 || i >= count())
        throw VbError(381, Name(), QStringLiteral("Недопустимый индекс списка"));
    if (const ComboItems* items = itemsOf(*this)) return static_cast<long>(items->number(i));
    return static_cast<long>(itemData(i).toLongLong());
}

void ComboBox::setItemData(int i, long data) {
    if (i < 0 || i >= count())
        throw VbError(381, Name(), QStringLiteral("Недопустимый индекс списка"));
    QComboBox::setItemData(i, QVariant::fromValue<qlonglong>(data));
}

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= count())
        throw VbError(380, Name(), QStringLiteral("Недопустимое значение свойства"));
    {
        const QSignalBlocker block(this);
        setCurrentIndex(i);
        if (list_) list_->setCurrentIndex(model()->index(i, modelColumn()));
    }
    emit Click();
}

void ComboBox::setText(const QString& t) {
    if (isEditable()) {
        {
            const QSignalBlocker block(this);
            setEditText(t);
        }
        typed(t);
        return;
    }
    const int i = findText(t, Qt::MatchExactly);
    if (i >= 0) setListIndex(i);
}

int ComboBox::SelStart() const {
    if (!lineEdit()) return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}
int ComboBox::SelLength() const {
    if (!lineEdit()) return 0;
    return static_cast<int>(lineEdit()->selectedText().size());
}
void ComboBox::setSelection(int start, int length) {
    if (lineEdit()) lineEdit()->setSelection(start, length);
}

// ---- OptionButton ----

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    installHooks();
    joinContainerGroup();
    connect(this, &QRadioButton::clicked, this, [this] { guard("Click", [this] { emit Click(); }); });
}

bool OptionButton::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) joinContainerGroup();
    return QRadioButton::event(e);
}

// The option buttons that stand directly in one container are one group with one
// chosen element. Qt's own auto-exclusive search also reaches the buttons of the
// frames inside the container: a chosen button in such a frame counted as the
// container's chosen one, so a click left the container's chosen button chosen too.
void OptionButton::joinContainerGroup() {
    static const QString kGroupName = QStringLiteral("vbOptionGroup");
    if (QButtonGroup* old = group()) old->removeButton(this);
    QWidget* host = parentWidget();
    if (!host) return;
    auto* g = host->findChild<QButtonGroup*>(kGroupName, Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new QButtonGroup(host);
        g->setObjectName(kGroupName);
    }
    g->addButton(this);
}

void OptionButton::setCaption(const QString& c) {
    if (wrap_) wrap_->setText(c);
    else setText(c);
}

void OptionButton::setWordWrap(bool on) {
    if (on == (wrap_ != nullptr)) return;
    const QString caption = Caption();
    if (on) {
        wrap_ = new QLabel(this);
        wrap_->setWordWrap(true);
        wrap_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Clicks on the caption reach the button, as on a one-line caption.
        wrap_->setAttribute(Qt::WA_TransparentForMouseEvents);
        setText(QString());
        wrap_->setText(caption);
        placeWrap();
        wrap_->show();
    } else {
        delete wrap_;
        wrap_ = nullptr;
        setText(caption);
    }
}

void OptionButton::resizeEvent(QResizeEvent* e) {
    QRadioButton::resizeEvent(e);
    placeWrap();
}

void OptionButton::placeWrap() {
    if (!wrap_) return;
    const int left = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) + 2;
    wrap_->setGeometry(left, 0, std::max(0, width() - left), height());
}

void OptionButton::setValue(bool on) {
    if (on) {
        setChecked(true);
        emit Click();
        return;
    }
    // The program may clear the chosen button of a group, leaving none chosen.
    QButtonGroup* g = group();
    const bool exclusive = g ? g->exclusive() : autoExclusive();
    if (g) g->setExclusive(false);
    else setAutoExclusive(false);
    setChecked(false);
    if (g) g->setExclusive(exclusive);
    else setAutoExclusive(exclusive);
}

// ---- CheckBox ----

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    installHooks();
    connect(this, &QCheckBox::clicked, this, [this] {
        if (checkState() == Qt::PartiallyChecked) setCheckState(Qt::Checked);
        setTristate(false);
        guard("Click", [this] { emit Click(); });
    });
}

int CheckBox::Value() const {
    switch (checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw VbError(380, Name(), QStringLiteral("Недопустимое значение свойства"));
    if (v == Value()) return;
    {
        const QSignalBlocker block(this);
        if (v == 2) {
            setTristate(true);
            setCheckState(Qt::PartiallyChecked);
        } else {
            setTristate(false);
            setCheckState(v == 1 ? Qt::Checked : Qt::Unchecked);
        }
    }
    emit Click();
}

// ---- Frame, PictureBox, Line, DatePicker ----

Frame::Frame(QWidget* parent) : QGroupBox(parent) { installHooks(); }

void Frame::setBorderStyle(int style) {
    borderStyle_ = style == 0 ? 0 : 1;
    update();
}

void Frame::paintEvent(QPaintEvent* e) {
    if (borderStyle_ == 0) return;  // only the background, if the frame has one of its own
    QGroupBox::paintEvent(e);
}

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    installHooks();
    setFrameShape(QFrame::NoFrame);
}
void PictureBox::setBackColor(long bgr) { Control::setBackColor(bgr); }

Line::Line(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}

void Line::setLine(int x1, int y1, int x2, int y2) {
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    setFrameShape(std::abs(x2 - x1) >= std::abs(y2 - y1) ? QFrame::HLine : QFrame::VLine);
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    installHooks();
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

void DatePicker::setValue(const QDate& d) { setDate(d); }

void DatePicker::setNoDate() {
    if (!noDateShown_) {
        noDateShown_ = true;
        setSpecialValueText(QStringLiteral(" "));
        calendarWidget()->installEventFilter(this);
    }
    setDate(minimumDate());
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // The calendar of a picker without a date opens on today's month, not on the
    // month of the minimum date that stands for "no date".
    if (event->type() == QEvent::Show && watched == calendarWidget() && !HasDate()) {
        const QDate today = seams::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

// ---- TabControl and its pages ----

TabPage::TabPage(TabControl* tab, int page) : QWidget(tab), tab_(tab), page_(page) {
    setIdentity(tab->Name(), tab->Index());
}

int TabPage::Width() const { return tab_->Width(); }
int TabPage::Height() const { return tab_->Height(); }
void TabPage::setWidth(int twips) { tab_->setWidth(twips); }
void TabPage::setHeight(int twips) { tab_->setHeight(twips); }

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    installHooks();
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setDrawBase(false);
    connect(bar_, &QTabBar::currentChanged, this, [this](int tab) {
        if (programChange_ || tab < 0) return;
        const int previous = current_;
        showPage(tab);
        guard("Click", [&] { emit Click(previous); });
    });
}

void TabControl::setIdentity(const QString& name, int index) {
    Control::setIdentity(name, index);
    for (TabPage* p : pages_) p->setIdentity(name, index);
}

void TabControl::setTabs(int count) {
    count = std::max(1, count);
    programChange_ = true;
    while (Tabs() < count) {
        auto* page = new TabPage(this, Tabs());
        pages_.push_back(page);
        bar_->addTab(QString());
    }
    while (Tabs() > count) {
        delete pages_.back();
        pages_.pop_back();
        bar_->removeTab(bar_->count() - 1);
    }
    programChange_ = false;
    layoutPages();
    showPage(std::clamp(current_, 0, Tabs() - 1));
}

void TabControl::checkTab(int tab) const {
    if (tab < 0 || tab >= Tabs())
        throw VbError(380, Name(), QStringLiteral("Недопустимое значение свойства: вкладка %1").arg(tab));
}

void TabControl::setTab(int tab) {
    checkTab(tab);
    if (tab == current_) return;
    const int previous = current_;
    showPage(tab);
    emit Click(previous);
}

QString TabControl::TabCaption(int tab) const {
    checkTab(tab);
    return bar_->tabText(tab);
}

void TabControl::setTabCaption(int tab, const QString& caption) {
    checkTab(tab);
    bar_->setTabText(tab, caption);
    layoutPages();
}

bool TabControl::TabEnabled(int tab) const {
    checkTab(tab);
    return bar_->isTabEnabled(tab);
}

void TabControl::setTabEnabled(int tab, bool on) {
    checkTab(tab);
    programChange_ = true;
    const int before = bar_->currentIndex();
    bar_->setTabEnabled(tab, on);
    // Switching a tab off leaves the current tab as it was.
    if (bar_->currentIndex() != before) bar_->setCurrentIndex(before);
    programChange_ = false;
}

TabPage& TabControl::page(int tab) const {
    checkTab(tab);
    return *pages_[static_cast<size_t>(tab)];
}

void TabControl::showPage(int tab) {
    current_ = tab;
    programChange_ = true;
    bar_->setCurrentIndex(tab);
    programChange_ = false;
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(static_cast<int>(i) == tab);
    bar_->raise();
}

void TabControl::layoutPages() {
    // The pages cover the whole control, so that the controls on them keep the
    // positions they were designed with (the tabs take the top of the control).
    const QList<QVariant> twips{0, 0, Control::Width(), Control::Height()};
    for (TabPage* p : pages_) {
        p->setProperty("vbTwips", twips);
        p->setGeometry(rect());
    }
    bar_->setGeometry(0, 0, std::min(width(), bar_->sizeHint().width()), bar_->sizeHint().height());
    bar_->raise();
}

void TabControl::geometryChanged() { layoutPages(); }

void TabControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutPages();
}

void TabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = bar_->sizeHint();
    frame.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

// ---- ListView ----

namespace {
constexpr long kIndexOutOfBounds = 35600;
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kTickedRole = Qt::UserRole + 3;  // the tick as last seen, to tell a tick from other changes
}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    installHooks();
    attachHooks(viewport());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    ClearColumns();
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) { changed(item, column); });
}

void ListView::ClearColumns() {
    columns_ = 0;
    setColumnCount(1);
    headerItem()->setText(0, QString());
}

void ListView::AddColumn(const QString& caption, int widthTwips) {
    const int column = columns_++;
    if (column >= columnCount()) setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    header()->resizeSection(column, toPixels(widthTwips));
}

int ListView::AddItem(const QString& text, const QString& key) {
    auto* item = new QTreeWidgetItem();
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kTickedRole, false);
    item->setCheckState(0, Qt::Unchecked);
    programChange_ = true;
    addTopLevelItem(item);
    programChange_ = false;
    return topLevelItemCount();
}

void ListView::Clear() {
    programChange_ = true;
    clear();
    programChange_ = false;
}

QTreeWidgetItem* ListView::at(int item) const {
    if (item < 1 || item > topLevelItemCount())
        throw VbError(kIndexOutOfBounds, Name(), QStringLiteral("Индекс за пределами допустимого диапазона: %1").arg(item));
    return topLevelItem(item - 1);
}

QString ListView::ItemText(int item) const { return at(item)->text(0); }

void ListView::setItemText(int item, const QString& text) {
    programChange_ = true;
    at(item)->setText(0, text);
    programChange_ = false;
}

QString ListView::SubItem(int item, int column) const { return at(item)->text(column); }

void ListView::setSubItem(int item, int column, const QString& text) {
    if (column < 1) throw VbError(kIndexOutOfBounds, Name(), QStringLiteral("Недопустимый номер столбца"));
    QTreeWidgetItem* i = at(item);
    programChange_ = true;
    i->setText(column, text);
    programChange_ = false;
}

QString ListView::ItemKey(int item) const { return at(item)->data(0, kKeyRole).toString(); }
QString ListView::ItemTag(int item) const { return at(item)->data(0, kTagRole).toString(); }

void ListView::setItemTag(int item, const QString& tag) {
    QTreeWidgetItem* i = at(item);
    programChange_ = true;
    i->setData(0, kTagRole, tag);
    programChange_ = false;
}

bool ListView::Checked(int item) const { return at(item)->checkState(0) == Qt::Checked; }

void ListView::setChecked(int item, bool on) {
    QTreeWidgetItem* i = at(item);
    programChange_ = true;
    i->setData(0, kTickedRole, on);
    i->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    programChange_ = false;
}

void ListView::changed(QTreeWidgetItem* item, int column) {
    if (programChange_ || column != 0 || !item) return;
    const bool ticked = item->checkState(0) == Qt::Checked;
    if (ticked == item->data(0, kTickedRole).toBool()) return;
    programChange_ = true;
    item->setData(0, kTickedRole, ticked);
    programChange_ = false;
    const int number = indexOfTopLevelItem(item) + 1;
    guard("ItemCheck", [&] { emit ItemCheck(number); });
}

// ---- UpDown ----

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    installHooks();
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { guard("UpClick", [this] { step(true); }); });
    connect(down_, &QToolButton::clicked, this, [this] { guard("DownClick", [this] { step(false); }); });
}

void UpDown::step(bool up) {
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    const long next = static_cast<long>(value_) + (up ? increment_ : -increment_);
    if (next >= lo && next <= hi) setValue(static_cast<int>(next));
    if (up) emit UpClick();
    else emit DownClick();
}

void UpDown::setValue(int v) {
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    emit Change();
}

void UpDown::setMin(int v) {
    min_ = v;
    setValue(value_);
}

void UpDown::setMax(int v) {
    max_ = v;
    setValue(value_);
}

void UpDown::layoutArrows() {
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

void UpDown::geometryChanged() { layoutArrows(); }

void UpDown::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutArrows();
}

// ---- control arrays ----

Control& ControlArrayBase::control(int index) const {
    Control* c = item(index);
    if (!c) missing(index);
    return *c;
}

int ControlArrayBase::LBound() const {
    const auto idx = indices();
    return idx.empty() ? 0 : idx.front();
}

int ControlArrayBase::UBound() const {
    const auto idx = indices();
    return idx.empty() ? -1 : idx.back();
}

void ControlArrayBase::missing(int index) const {
    throw VbError(vberr::kNoSuchControl, name_,
                  QStringLiteral("Элемент массива элементов управления '%1' не существует").arg(index));
}

}  // namespace vb

}  // namespace tolva
