#pragma once
// The control layer: Qt widgets with the semantics the windows were designed for.
// Geometry is in twips (15 to a pixel) relative to the control's container; Visible
// is the control's own flag, whether or not its window has been shown; colours are
// BGR values (255 red, 65280 green); MaxLength 0 means no limit.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/HandlerGuard.h"
#include "platform/VbError.h"

class QListView;
class QPlainTextEdit;
class QTabBar;
class QToolButton;

namespace tolva {

namespace vb {

constexpr int kTwipsPerPixel = 15;
inline int toPixels(int twips) { return twips / kTwipsPerPixel; }
inline int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

// VB colour values. Values with the high bit set are the system's colours, as VB
// numbered them (the window background &H80000005, the button face &H8000000F ...).
constexpr long kRed = 255;
constexpr long kGreen = 65280;
constexpr long kBlack = 0;
constexpr long kWhite = 0xFFFFFF;
constexpr long kSysMenu = 0x80000004;
constexpr long kSysWindow = 0x80000005;
constexpr long kSysWindowText = 0x80000008;
constexpr long kSysHighlight = 0x8000000D;
constexpr long kSysHighlightText = 0x8000000E;
constexpr long kSysButtonFace = 0x8000000F;
constexpr long kSysGrayText = 0x80000011;
constexpr long kSysButtonText = 0x80000012;
QColor bgrToColor(long bgr);
long colorToBgr(const QColor& c);

// Mouse pointers as VB numbered them.
constexpr int kPointerDefault = 0;
constexpr int kPointerArrow = 1;
constexpr int kPointerHourglass = 11;
constexpr int kPointerArrowHourglass = 13;
constexpr int kPointerCustom = 99;  // shown as the pointing hand
void setMousePointer(QWidget* w, int pointer);

// Key hooks as VB's KeyDown/KeyPress/KeyUp: keyAscii set to 0 swallows the
// character, set to another value replaces it; keyCode set to 0 swallows the key.
using KeyCodeHook = std::function<void(int& keyCode, int shift)>;
using KeyAsciiHook = std::function<void(int& keyAscii)>;
// Mouse hooks as VB's MouseDown/MouseUp: button 1 left, 2 right, 4 middle; shift 1
// Shift, 2 Ctrl, 4 Alt; x and y in twips from the control's top left corner.
using MouseHook = std::function<void(int button, int shift, int x, int y)>;
using FocusHook = std::function<void()>;

// Members of the control layer take precedence over the widget's own of the same name.
#define VB_CONTROL_MEMBERS        \
public:                           \
    using Control::setVisible;    \
    using Control::setEnabled;    \
    using Control::move;          \
                                  \
private:

class Control {
public:
    // Runs while the control's widget is still whole: the control's hooks go, and the
    // focus leaves it, so that nothing of the control layer ever handles an event of
    // a control that is being destroyed.
    virtual ~Control();
    virtual QWidget* widget() = 0;
    const QWidget* widget() const { return const_cast<Control*>(this)->widget(); }
    // The VB type name ("TextBox", "ComboBox", "Label", "CommandButton",
    // "OptionButton", "CheckBox", "Frame", "Line", "PictureBox", "DTPicker").
    virtual QString typeName() const = 0;

    bool Visible() const;
    void setVisible(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void setLeft(int twips);
    virtual void setTop(int twips);
    virtual void setWidth(int twips);
    virtual void setHeight(int twips);
    void move(int left, int top, int width, int height);

    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    int Index() const { return index_; }
    QString Name() const { return name_; }
    virtual void setIdentity(const QString& name, int index) {
        name_ = name;
        index_ = index;
    }

    bool FontBold() const;
    void setFontBold(bool on);
    long ForeColor() const { return foreColor_; }
    virtual void setForeColor(long bgr);
    long BackColor() const { return backColor_; }
    virtual void setBackColor(long bgr);

    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

    void SetFocus();

    // The control's events that carry arguments by reference or that every control
    // has; the control layer runs each of them through the handler guard.
    KeyCodeHook onKeyDown;
    KeyAsciiHook onKeyPress;
    KeyCodeHook onKeyUp;
    MouseHook onMouseDown;
    MouseHook onMouseUp;
    FocusHook onGotFocus;
    FocusHook onLostFocus;

    // The handler name of one of the control's events in the log: "Text1_KeyPress(3)".
    QString handlerName(const char* event) const;
    // Runs fn as the control's handler of event, through the handler guard.
    template <class F>
    bool guard(const char* event, F&& fn) {
        return runGuarded(widget(), handlerName(event), std::forward<F>(fn));
    }

    // The widget that receives the control's keys (an editable combo's edit line, a
    // multi-line box's text area): the window's key preview watches it.
    virtual QWidget* keyWidget() { return widget(); }

    // Ends the control's hooks: from here on none of its events runs a handler.
    // Its window does so for all its controls before any of them is destroyed.
    void releaseHooks();

protected:
    // Runs the control's hooks for the events of its widget (call once, in the constructor).
    void installHooks();
    // Also for the events of an inner widget (an edit line, a list's viewport).
    void attachHooks(QWidget* inner);
    // Called after the control's geometry was set through the control layer.
    virtual void geometryChanged() {}

private:
    void applyGeometry(int left, int top, int width, int height);

    QString tag_;
    QString name_;
    int index_ = -1;
    int tabIndex_ = -1;
    long foreColor_ = kBlack;
    long backColor_ = -1;  // -1: the style's own background
    int mousePointer_ = kPointerDefault;
    QObject* hooks_ = nullptr;
    friend class EventHooks;
    bool hasFocus_ = false;
};

// A text box. MultiLine gives it a text area of several lines, with the scroll bars
// of ScrollBars (0 none, 1 horizontal, 2 vertical, 3 both; without a horizontal bar
// the lines wrap); Text then holds its line breaks as CR LF, and MaxLength, SelStart,
// SelLength and Locked count and act the same as on one line.
class TextBox : public QLineEdit, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit TextBox(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QWidget* keyWidget() override;
    QString typeName() const override { return QStringLiteral("TextBox"); }
    QString Text() const { return text(); }
    void setText(const QString& t);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool on);
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int len);
    bool MultiLine() const { return area_ != nullptr; }
    void setMultiLine(bool on);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int bars);
    void setForeColor(long bgr) override;
    void setBackColor(long bgr) override;
    // Types a character as the keyboard would, through the key hooks (for tests and filters).
    void typeText(const QString& text);
    // The text area of a multi-line box (nullptr on one line).
    QPlainTextEdit* textArea() const { return area_; }
signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void geometryChanged() override;

private:
    void areaEdited();
    void showInArea(const QString& shown);
    int areaPos(int textPos) const;
    int textPos(int areaPos) const;

    int maxLength_ = 0;
    int scrollBars_ = 0;
    QPlainTextEdit* area_ = nullptr;
    bool syncing_ = false;
    QString changed_;  // the text of the last change event
};

class Label : public QLabel, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit Label(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("Label"); }
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    void setForeColor(long bgr) override;
    void setBackColor(long bgr) override;
signals:
    // A click: the left button pressed and released over the label. A double click
    // runs Click for its first click, then DblClick.
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool doubleClicked_ = false;  // the release that ends a double click is no click
};

class CommandButton : public QPushButton, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit CommandButton(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("CommandButton"); }
    // The caption as designed, with "&" marking the access key.
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
signals:
    void Click();
};

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    // Style 0: an editable drop-down combo; 1: a simple combo, an edit line with its
    // list always shown under it (its Height includes the list); 2: a drop-down list.
    explicit ComboBox(QWidget* parent = nullptr, int style = 2);
    QWidget* widget() override { return this; }
    QWidget* keyWidget() override;
    QString typeName() const override { return QStringLiteral("ComboBox"); }
    int Style() const { return style_; }
    void setStyle(int style);
    // Filling the list chooses nothing and runs no handler.
    void AddItem(const QString& text, long itemData = 0);
    // Many items at once (texts and data paired), as AddItem adds them one by one.
    void AddItems(const QStringList& texts, const std::vector<long>& itemData);
    // A long list's items as one text of all their texts one after the other, the
    // end of each in ends, and their data: the list keeps them as they are.
    struct Items {
        QString texts;
        std::vector<qsizetype> ends;
        std::vector<long> data;
    };
    void AddItems(const Items& items);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    long ItemData(int i) const;
    void setItemData(int i, long data);
    int ListIndex() const { return currentIndex(); }
    // A choice made by the program runs the same handling (Click) as a user's choice.
    void setListIndex(int i);
    QString Text() const { return currentText(); }
    // An editable combo takes the text as if the user had typed it: the item of that
    // text (if any) becomes the choice, and Change runs. A list chooses the item of
    // that text, with its Click.
    void setText(const QString& t);
    int SelStart() const;
    int SelLength() const;
    void setSelection(int start, int length);
    // The always shown list of a simple combo (nullptr for the other styles).
    QListView* simpleList() const { return list_; }
    void showPopup() override;
signals:
    void Click();
    // The user changed the typed text of an editable combo.
    void Change();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void geometryChanged() override;

private:
    void typed(const QString& text);
    void layoutSimple();

    int style_ = 2;
    QListView* list_ = nullptr;
};

class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit OptionButton(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("OptionButton"); }
    QString Caption() const { return wrap_ ? wrap_->text() : text(); }
    void setCaption(const QString& c);
    bool Value() const { return isChecked(); }
    // Selecting runs Click, as a user's click does.
    void setValue(bool on);
    // A caption longer than the control is wide wraps onto the next lines, beside the
    // indicator, as far as the control's height allows.
    void setWordWrap(bool on);
signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void placeWrap();
    void joinContainerGroup();
    QLabel* wrap_ = nullptr;
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit CheckBox(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("CheckBox"); }
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    // 0 clear, 1 ticked, 2 greyed.
    int Value() const;
    // A change of value runs Click, as a user's click does.
    void setValue(int v);
signals:
    void Click();
};

class Frame : public QGroupBox, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit Frame(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("Frame"); }
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
    // 0: no border and no caption shown; 1: a border with the caption.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int borderStyle_ = 1;
};

class PictureBox : public QFrame, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit PictureBox(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("PictureBox"); }
    void setBackColor(long bgr) override;
};

// A straight line from (X1, Y1) to (X2, Y2); its Top and Left are Y1 and X1.
class Line : public QFrame, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit Line(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("Line"); }
    int X1() const { return Left(); }
    int Y1() const { return Top(); }
    int X2() const { return Left() + Width(); }
    int Y2() const { return Top() + Height(); }
    void setLine(int x1, int y1, int x2, int y2);
};

class DatePicker : public QDateEdit, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit DatePicker(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("DTPicker"); }
    // The date shown; a null date while the picker holds no date.
    QDate Value() const { return HasDate() ? date() : QDate(); }
    void setValue(const QDate& d);
    // No date: the field shows empty and Value() is a null date until a date is set
    // or picked; the calendar then opens on today's month. Runs Change.
    void setNoDate();
    bool HasDate() const { return !noDateShown_ || date() != minimumDate(); }
signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool noDateShown_ = false;  // the minimum date stands for "no date"
};

class TabControl;

// One page of a tab control: the container of the controls designed on it. For band
// removal and the control arrays it stands for its tab control, as the old runtime
// had the tab control itself as their container: it has the tab control's name,
// lies at 0, 0 with the tab control's width and height, and setting its height sets
// the tab control's. Its type name is the tab control's, "SSTab".
class TabPage : public QWidget, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    TabPage(TabControl* tab, int page);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("SSTab"); }
    TabControl& tabControl() const { return *tab_; }
    int PageIndex() const { return page_; }
    int Left() const override { return 0; }
    int Top() const override { return 0; }
    int Width() const override;
    int Height() const override;
    void setWidth(int twips) override;
    void setHeight(int twips) override;

private:
    TabControl* tab_;
    int page_;
};

// The tab control (the old runtime's SSTab): a row of tabs over pages that hold
// controls. Moving or hiding the tab control moves or hides its pages' controls.
class TabControl : public QWidget, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit TabControl(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("SSTab"); }
    void setIdentity(const QString& name, int index) override;
    int Tabs() const { return static_cast<int>(pages_.size()); }
    void setTabs(int count);
    // The current tab, from 0. A change of tab by the program runs Click, as the user's does.
    int Tab() const { return current_; }
    void setTab(int tab);
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    // A disabled tab cannot be chosen by the user.
    bool TabEnabled(int tab) const;
    void setTabEnabled(int tab, bool on);
    // The page of a tab; raises VbError 380 for a tab that does not exist.
    TabPage& page(int tab) const;
    QTabBar* tabBar() const { return bar_; }
signals:
    // The current tab changed; previousTab is the tab that was current before.
    void Click(int previousTab);

protected:
    void geometryChanged() override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void checkTab(int tab) const;
    void showPage(int tab);
    void layoutPages();

    QTabBar* bar_;
    std::vector<TabPage*> pages_;
    int current_ = -1;
    bool programChange_ = false;
};

// A list of items with check boxes, in columns (the old runtime's ListView in its
// report view with check boxes). Items are numbered from 1, as the old runtime did;
// asking for an item that does not exist raises VbError 35600. Column 0 is the
// item's text, columns from 1 its sub-items.
class ListView : public QTreeWidget, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit ListView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("ListView"); }
    void ClearColumns();
    void AddColumn(const QString& caption, int widthTwips);
    int ColumnCount() const { return columns_; }
    // Adds an item at the end, not ticked; returns its number.
    int AddItem(const QString& text, const QString& key = {});
    void Clear();
    int Count() const { return topLevelItemCount(); }
    QString ItemText(int item) const;
    void setItemText(int item, const QString& text);
    QString SubItem(int item, int column) const;
    void setSubItem(int item, int column, const QString& text);
    QString ItemKey(int item) const;
    QString ItemTag(int item) const;
    void setItemTag(int item, const QString& tag);
    bool Checked(int item) const;
    // Ticks or unticks an item; runs no handler (ItemCheck is the user's).
    void setChecked(int item, bool on);
signals:
    // The user ticked or unticked the item.
    void ItemCheck(int item);

private:
    QTreeWidgetItem* at(int item) const;
    void changed(QTreeWidgetItem* item, int column);
    int columns_ = 0;
    bool programChange_ = false;
};

// Up and down arrows (the old runtime's UpDown) over a value from Min to Max in steps
// of Increment. A click on an arrow moves the value (Change) and runs UpClick or
// DownClick, also at the end of the range, where the value stays.
class UpDown : public QWidget, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit UpDown(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("UpDown"); }
    int Value() const { return value_; }
    // Kept within Min and Max; a change runs Change.
    void setValue(int v);
    int Min() const { return min_; }
    void setMin(int v);
    int Max() const { return max_; }
    void setMax(int v);
    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
signals:
    void Change();
    void UpClick();
    void DownClick();

protected:
    void geometryChanged() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void step(bool up);
    void layoutArrows();

    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
};

// An indexed set of controls of one name; indices may have gaps. Asking for a
// missing index raises VbError 340.
class ControlArrayBase {
public:
    explicit ControlArrayBase(QString name = {}) : name_(std::move(name)) {}
    virtual ~ControlArrayBase() = default;
    QString name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    virtual Control* item(int index) const = 0;       // nullptr when missing
    virtual std::vector<int> indices() const = 0;     // ascending
    virtual void addControl(int index, Control* c) = 0;  // c must be of the array's type
    Control& control(int index) const;                 // raises VbError 340 when missing
    bool exists(int index) const { return item(index) != nullptr; }
    int Count() const { return static_cast<int>(indices().size()); }
    int LBound() const;
    int UBound() const;  // -1 when empty

protected:
    [[noreturn]] void missing(int index) const;

private:
    QString name_;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
    using ControlArrayBase::ControlArrayBase;
    T& operator()(int index) const {
        auto it = items_.find(index);
        if (it == items_.end()) missing(index);
        return *it->second;
    }
    T* at(int index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second;
    }
    Control* item(int index) const override { return at(index); }
    std::vector<int> indices() const override {
        std::vector<int> out;
        for (const auto& [i, c] : items_) out.push_back(i);
        return out;
    }
    void add(int index, T* c) {
        c->setIdentity(name(), index);
        items_[index] = c;
    }
    void addControl(int index, Control* c) override {
        T* t = dynamic_cast<T*>(c);
        if (!t) throw VbError(vberr::kTypeMismatch, name(), QStringLiteral("Несовместимый тип элемента"));
        add(index, t);
    }
    // VB's Load: a new element in the same container as the lowest one, with its size and font.
    T& Load(int index) {
        if (items_.empty()) missing(0);
        T* first = items_.begin()->second;
        T* c = new T(first->parentWidget());
        c->move(first->Left(), first->Top(), first->Width(), first->Height());
        c->setFont(first->font());
        c->setTabIndex(first->TabIndex());
        add(index, c);
        return *c;
    }

private:
    std::map<int, T*> items_;
};

}  // namespace vb

}  // namespace tolva
