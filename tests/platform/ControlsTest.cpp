#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Form.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

class Window : public vb::Form {
public:
    Window() {
        registerArray(Text1);
        registerArray(Combo1);
        registerArray(Check1);
        registerArray(Label1);
        registerSingle("Frame1", Frame1);
        build({
            {vb::Kind::Frame, "Frame1", -1, 100, 100, 4000, 3000, "Раздел"},
            {vb::Kind::Label, "Label1", 0, 120, 240, 1500, 255, "Имя", "", 0, -1, "Frame1"},
            {vb::Kind::TextBox, "Text1", 0, 1700, 240, 2000, 285, "", "", 5, 0, "Frame1"},
            {vb::Kind::TextBox, "Text1", 2, 1700, 600, 2000, 285, "", "!!!", 0, 1, "Frame1", -1, false},
            {vb::Kind::ComboBox, "Combo1", 0, 120, 3300, 2000, 315, "", "", 0, 2},
            {vb::Kind::CheckBox, "Check1", 0, 120, 3700, 2000, 255, "Отметка", "", 0, 3},
        });
    }
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::CheckBox> Check1{"Check1"};
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::Frame* Frame1 = nullptr;
};

}  // namespace

TEST(Controls, DesignTableGivesGeometryTagsAndOwnVisibleFlag) {
    Window w;  // never shown
    EXPECT_EQ(w.Text1(0).Left(), 1700);
    EXPECT_EQ(w.Text1(0).Top(), 240);
    EXPECT_EQ(w.Text1(0).Width(), 2000);
    EXPECT_EQ(w.Text1(0).widget()->parentWidget(), w.Frame1);
    EXPECT_TRUE(w.Text1(0).Visible());
    EXPECT_FALSE(w.Text1(2).Visible());
    EXPECT_EQ(w.Text1(2).Tag(), QStringLiteral("!!!"));
    w.Text1(0).setTop(1234);  // twips survive the pixel grid
    EXPECT_EQ(w.Text1(0).Top(), 1234);
    EXPECT_EQ(w.Text1(0).MaxLength(), 5);
    EXPECT_EQ(w.Text1(2).MaxLength(), 0);
    w.Text1(2).setText(QString(500, QLatin1Char('x')));
    EXPECT_EQ(w.Text1(2).Text().size(), 500);  // 0 means no limit

    EXPECT_EQ(w.Text1.Count(), 2);
    EXPECT_EQ(w.Text1.UBound(), 2);
    EXPECT_FALSE(w.Text1.exists(1));
    try {
        w.Text1(1);
        FAIL() << "a missing element must raise";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, vberr::kNoSuchControl);
    }
}

TEST(Controls, ComboFillChoosesNothingAndProgramChoiceRunsClick) {
    Window w;
    int clicks = 0;
    QObject::connect(&w.Combo1(0), &vb::ComboBox::Click, [&] { ++clicks; });
    w.Combo1(0).AddItem(QStringLiteral("[Не выбрано]"), 0);
    w.Combo1(0).AddItem(QStringLiteral("Москва"), 77);
    EXPECT_EQ(w.Combo1(0).ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    w.Combo1(0).setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.Combo1(0).ItemData(1), 77);
    EXPECT_EQ(w.Combo1(0).Text(), QStringLiteral("Москва"));
}

TEST(Controls, ComboItemsAddedInOneGoAreItemsLikeAnyOther) {
    // A long list filled in one go holds, shows and changes its items as a list
    // filled item by item does.
    Window w;
    vb::ComboBox& many = w.Combo1(0);
    vb::ComboBox one(nullptr);
    const QStringList texts = {QStringLiteral("Лесная (улица)"), QString(), QStringLiteral("Садовая (улица)")};
    const std::vector<long> ids = {7, 0, 12};
    many.AddItems(texts, ids);
    for (int i = 0; i < texts.size(); ++i) one.AddItem(texts[i], ids[static_cast<size_t>(i)]);
    ASSERT_EQ(many.ListCount(), 3);
    EXPECT_EQ(many.ListIndex(), -1);
    const auto roles = [](vb::ComboBox& c, int i) {
        const QModelIndex index = c.model()->index(i, 0);
        QModelRoleData wanted[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::EditRole),
                                   QModelRoleData(Qt::UserRole), QModelRoleData(Qt::ToolTipRole)};
        index.multiData(wanted);  // as the list's popup draws its items
        return std::vector<QVariant>{wanted[0].data(), wanted[1].data(), wanted[2].data(), wanted[3].data(),
                                     index.data(Qt::DisplayRole), index.data(Qt::UserRole)};
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(roles(many, i), roles(one, i)) << i;
        EXPECT_EQ(many.itemText(i), texts[i]);
        EXPECT_EQ(many.ItemData(i), ids[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(many.findText(QStringLiteral("Садовая (улица)")), 2);
    EXPECT_EQ(many.findData(QVariant::fromValue<qlonglong>(12)), 2);
    // Changed afterwards.
    for (vb::ComboBox* c : {&many, &one}) {
        c->setItemData(0, 99);
        c->setItemText(2, QStringLiteral("Новая"));
        c->QComboBox::setItemData(1, QStringLiteral("текст"), Qt::UserRole);
        c->QComboBox::setItemData(1, QStringLiteral("подсказка"), Qt::ToolTipRole);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(roles(many, i), roles(one, i)) << i;
    EXPECT_EQ(many.ItemData(0), 99);
    many.setListIndex(2);
    EXPECT_EQ(many.Text(), QStringLiteral("Новая"));
}

// A list keeps its items as Qt's own item model keeps them: after every step of
// each case the same items, data, roles, choice, typed text and events as a list
// whose items are held by a QStandardItemModel.
TEST(Controls, ComboItemsAnswerAsQtsStandardItemsDo) {
    const QStringList texts = {QStringLiteral("Лесная (улица)"), QString(), QStringLiteral("Садовая (улица)")};
    const std::vector<long> ids = {7, 0, 12};
    using Op = std::function<void(vb::ComboBox&)>;
    const Op addInOneGo = [&](vb::ComboBox& c) { c.AddItems(texts, ids); };
    const Op addOneByOne = [&](vb::ComboBox& c) {
        for (int i = 0; i < texts.size(); ++i) c.AddItem(texts[i], ids[static_cast<size_t>(i)]);
    };
    const Op addAsOneText = [&](vb::ComboBox& c) {
        vb::ComboBox::Items all;
        for (const QString& t : texts) {
            all.texts += t;
            all.ends.push_back(all.texts.size());
        }
        all.data = ids;
        c.AddItems(all);
    };
    const auto choose = [](int i) { return Op([i](vb::ComboBox& c) { c.setListIndex(i); }); };
    const auto remove = [](int i) { return Op([i](vb::ComboBox& c) { c.removeItem(i); }); };
    const Op clear = [](vb::ComboBox& c) { c.Clear(); };
    const Op type = [](vb::ComboBox& c) { c.setText(QStringLiteral("Лес")); };
    const Op typeItem = [](vb::ComboBox& c) { c.setText(QStringLiteral("Садовая (улица)")); };
    const Op change = [](vb::ComboBox& c) {
        c.setItemData(0, 99);
        c.setItemText(2, QStringLiteral("Новая"));
        c.QComboBox::setItemData(1, QStringLiteral("текст"), Qt::UserRole);
        c.QComboBox::setItemData(1, QStringLiteral("подсказка"), Qt::ToolTipRole);
        c.QComboBox::setItemData(0, 5, Qt::DisplayRole);
    };
    const Op unset = [](vb::ComboBox& c) {
        c.QComboBox::setItemData(1, QVariant(), Qt::ToolTipRole);
        c.QComboBox::setItemData(2, QVariant(), Qt::UserRole);
    };
    const Op qtInserts = [](vb::ComboBox& c) {  // Qt's own insertion, without and with data
        c.insertItem(0, QStringLiteral("Первая"));
        c.insertItem(2, QString(), QStringLiteral("данные"));
        c.addItem(QStringLiteral("Последняя"), QVariant::fromValue<qlonglong>(3));
    };
    const struct Case {
        const char* name;
        int style;
        std::vector<Op> steps;
    } cases[] = {
        {"one by one", 2, {addOneByOne, choose(2), addOneByOne}},
        {"in one go", 2, {addInOneGo, choose(2), addInOneGo, choose(-1), addInOneGo}},
        {"as one text", 0, {addAsOneText, choose(1), addAsOneText, remove(2), change, clear, addAsOneText}},
        {"in one go, editable", 0, {type, addInOneGo, addOneByOne, typeItem, type, choose(1)}},
        {"chosen item removed", 2, {addInOneGo, choose(1), remove(1), remove(0), remove(0)}},
        {"item before the chosen removed", 0, {addInOneGo, choose(2), remove(0), remove(1), addInOneGo}},
        {"last chosen item removed", 2, {addInOneGo, addInOneGo, choose(5), remove(5), remove(4)}},
        {"cleared and filled again", 0, {addInOneGo, choose(0), clear, addInOneGo, type, clear, addOneByOne}},
        {"items changed", 2, {addInOneGo, choose(2), change, choose(0), unset, typeItem}},
        {"Qt's own insertion", 0, {addInOneGo, choose(1), qtInserts, remove(0), change, clear, qtInserts}},
        {"found by text", 2, {addOneByOne, typeItem, clear, typeItem, addInOneGo, typeItem}},
    };
    const auto state = [](vb::ComboBox& c) {
        QStringList s = {QString::number(c.ListCount()), QString::number(c.ListIndex()), c.Text(), c.currentText()};
        for (int i = 0; i < c.ListCount(); ++i) {
            const QModelIndex index = c.model()->index(i, 0);
            QModelRoleData wanted[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::EditRole),
                                       QModelRoleData(Qt::UserRole), QModelRoleData(Qt::ToolTipRole)};
            index.multiData(wanted);  // as the list's popup draws its items
            for (const QModelRoleData& r : wanted)
                s << QStringLiteral("%1:%2").arg(QString::fromLatin1(r.data().metaType().name()), r.data().toString());
            s << index.data(Qt::DisplayRole).toString() << c.List(i) << QString::number(c.ItemData(i))
              << QString::number(index.flags().toInt());
        }
        for (const QString& t : {QStringLiteral("Садовая (улица)"), QStringLiteral("садовая (улица)"), QString()})
            s << QString::number(c.findText(t)) << QString::number(c.findText(t, Qt::MatchFixedString));
        s << QString::number(c.findData(QVariant::fromValue<qlonglong>(12)));
        return s;
    };
    for (const Case& k : cases) {
        vb::ComboBox items(nullptr, k.style);
        vb::ComboBox standard(nullptr, k.style);
        standard.setModel(new QStandardItemModel(&standard));  // the items as Qt keeps them
        ASSERT_EQ(qobject_cast<QStandardItemModel*>(items.model()), nullptr);
        QStringList events[2];
        vb::ComboBox* combos[2] = {&items, &standard};
        for (int n = 0; n < 2; ++n) {
            vb::ComboBox* c = combos[n];
            QStringList* log = &events[n];
            QObject::connect(c, &vb::ComboBox::Click, [=] { *log << QStringLiteral("Click ") + c->Text(); });
            QObject::connect(c, &vb::ComboBox::Change, [=] { *log << QStringLiteral("Change ") + c->Text(); });
            QObject::connect(c, &QComboBox::currentIndexChanged, [=](int i) { *log << QStringLiteral("index %1").arg(i); });
            QObject::connect(c, &QComboBox::currentTextChanged, [=](const QString& t) { *log << QStringLiteral("text ") + t; });
            QObject::connect(c, &QComboBox::editTextChanged, [=](const QString& t) { *log << QStringLiteral("edit ") + t; });
        }
        for (size_t step = 0; step < k.steps.size(); ++step) {
            k.steps[step](items);
            k.steps[step](standard);
            EXPECT_EQ(state(items), state(standard)) << k.name << ", step " << step;
            EXPECT_EQ(events[0], events[1]) << k.name << ", step " << step;
        }
    }
}

TEST(Controls, CheckBoxValuesAndColours) {
    Window w;
    int clicks = 0;
    QObject::connect(&w.Check1(0), &vb::CheckBox::Click, [&] { ++clicks; });
    for (int v : {1, 2, 0}) {
        w.Check1(0).setValue(v);
        EXPECT_EQ(w.Check1(0).Value(), v);
    }
    EXPECT_EQ(clicks, 3);
    w.Label1(0).setForeColor(vb::kRed);
    EXPECT_EQ(w.Label1(0).ForeColor(), 255);
    EXPECT_EQ(w.Label1(0).palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(vb::colorToBgr(vb::bgrToColor(65280)), 65280);
}

TEST(Controls, KeyPressHookReplacesOrSwallowsTypedCharacters) {
    Window w;
    w.Text1(0).onKeyPress = [](int& k) {
        if (k == '\'') k = '`';
        if (k == 'x') k = 0;
    };
    w.Text1(0).typeText(QStringLiteral("a'bx"));
    EXPECT_EQ(w.Text1(0).Text(), QStringLiteral("a`b"));
}

TEST(Forms, EscapeRunsTheCancelButtonAndCloseAsksQueryUnload) {
    class Asking : public vb::Form {
    public:
        bool allow = false;
        int asked = 0;
        bool QueryUnload() override {
            ++asked;
            return allow;
        }
    } f;
    f.show();
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.asked, 1);
    f.allow = true;
    f.Unload();
    EXPECT_FALSE(f.isVisible());
}

TEST(Controls, TypingTextThatIsNoItemLeavesAnEditableComboWithoutAChoice) {
    vb::ComboBox combo(nullptr, 0);
    combo.AddItem(QStringLiteral("[Не выбрано]"), 0);
    combo.AddItem(QStringLiteral("Москва"), 77);
    combo.setListIndex(1);
    int changes = 0;
    QObject::connect(&combo, &vb::ComboBox::Change, [&] { ++changes; });
    auto type = [&](const QString& t) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QCoreApplication::sendEvent(combo.lineEdit(), &press);
    };
    type(QStringLiteral("я"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), QStringLiteral("Москвая"));
    EXPECT_EQ(changes, 1);
    combo.setText(QString());
    for (QChar c : QStringLiteral("москва")) type(QString(c));
    EXPECT_EQ(combo.ListIndex(), 1);  // the typed text is an item's again
}

// The option buttons of a container are one group, whatever stands in the frames
// inside it: a row of kinds in the window (the first from the design, the others
// loaded later, as the windows build their option rows) and a row in a frame below.
TEST(Controls, OptionButtonsOfAContainerAreOneGroupWithOneChosen) {
    class Options : public vb::Form {
    public:
        Options() {
            registerArray(Option1);
            registerArray(Option2);
            registerSingle("Frame1", Frame1);
            build({
                {.kind = vb::Kind::OptionButton, .name = "Option1", .index = 0, .left = 120, .top = 120, .width = 1500,
                 .height = 255, .caption = "Первый", .tabIndex = 0},
                {.kind = vb::Kind::Frame, .name = "Frame1", .left = 120, .top = 600, .width = 6000, .height = 600,
                 .borderStyle = 0},
                {.kind = vb::Kind::OptionButton, .name = "Option2", .index = 0, .left = 0, .top = 15, .width = 2500,
                 .height = 255, .caption = "Увеличение", .tabIndex = 1, .container = "Frame1"},
                {.kind = vb::Kind::OptionButton, .name = "Option2", .index = 1, .left = 2700, .top = 15, .width = 2500,
                 .height = 255, .caption = "Уменьшение", .tabIndex = 2, .container = "Frame1"},
            });
            for (int i = 1; i < 5; ++i) Option1.Load(i).setLeft(120 + 1600 * i);
        }
        vb::ControlArray<vb::OptionButton> Option1{"Option1"};
        vb::ControlArray<vb::OptionButton> Option2{"Option2"};
        vb::Frame* Frame1 = nullptr;
    } w;
    auto chosen = [](const vb::ControlArray<vb::OptionButton>& options) {
        QString s;
        for (int i : options.indices()) s += options(i).Value() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    w.Option1(0).setValue(true);
    w.Option2(0).setValue(true);
    int clicks = 0;
    for (int i : w.Option1.indices()) QObject::connect(&w.Option1(i), &vb::OptionButton::Click, [&] { ++clicks; });

    // Each click leaves the clicked button the one chosen of its row; the frame's row keeps its own.
    for (int i : {1, 4, 0, 3, 3, 2, 4}) {
        w.Option1(i).click();
        QString expected(5, QLatin1Char('0'));
        expected[i] = QLatin1Char('1');
        EXPECT_EQ(chosen(w.Option1), expected) << "after a click on " << i;
        EXPECT_EQ(chosen(w.Option2), QStringLiteral("10")) << "after a click on " << i;
    }
    EXPECT_EQ(clicks, 7);
    w.Option2(1).click();
    EXPECT_EQ(chosen(w.Option2), QStringLiteral("01"));
    EXPECT_EQ(chosen(w.Option1), QStringLiteral("00001"));

    // The program chooses the same way, and may clear the chosen button.
    w.Option1(2).setValue(true);
    EXPECT_EQ(chosen(w.Option1), QStringLiteral("00100"));
    w.Option1(2).setValue(false);
    EXPECT_EQ(chosen(w.Option1), QStringLiteral("00000"));
    w.Option1(1).click();
    EXPECT_EQ(chosen(w.Option1), QStringLiteral("01000"));

    // A button moved into the frame joins the frame's row.
    w.Option1(4).setParent(w.Frame1);
    w.Option1(4).click();
    EXPECT_EQ(chosen(w.Option2), QStringLiteral("00"));
    EXPECT_TRUE(w.Option1(4).Value());
    EXPECT_TRUE(w.Option1(1).Value());
}

namespace {

// Two boxes of five UTF-16 units, on one line and on several.
class Limited : public vb::Form {
public:
    Limited() {
        registerArray(Text1);
        build({{.kind = vb::Kind::TextBox, .name = "Text1", .index = 0, .left = 120, .top = 120, .width = 3000,
                .height = 285, .maxLength = 5, .tabIndex = 0},
               {.kind = vb::Kind::TextBox, .name = "Text1", .index = 1, .left = 120, .top = 600, .width = 3000,
                .height = 900, .maxLength = 5, .tabIndex = 1, .multiLine = true, .scrollBars = 2}});
    }
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
};

bool hasHalfPair(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate())) return true;
        if (t[i].isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate())) return true;
    }
    return false;
}

}  // namespace

// A box never holds half a surrogate pair: at the limit a pair that does not fit is
// left out whole, whether the text is set, typed or pasted, on one line or several;
// a pair left out changes nothing, so no change event runs for it.
TEST(Controls, APairThatDoesNotFitTheLimitIsLeftOutWhole) {
    const QString smile = QStringLiteral("\U0001F600");
    enum Action { Set, Type, Paste };
    struct Case {
        const char* what;
        QString before;  // the caret at its end
        Action action;
        QString input;
        QString after;
        int changes;
    };
    const Case cases[] = {
        {"set, the pair over the limit", {}, Set, QStringLiteral("abcd") + smile, QStringLiteral("abcd"), 1},
        {"set, the pair at the limit", {}, Set, QStringLiteral("abc") + smile, QStringLiteral("abc") + smile, 1},
        {"typed with one unit left", QStringLiteral("abcd"), Type, smile, QStringLiteral("abcd"), 0},
        {"typed with two units left", QStringLiteral("abc"), Type, smile, QStringLiteral("abc") + smile, 1},
        {"pasted, the pair over the limit", QStringLiteral("abc"), Paste,
         QStringLiteral("x") + smile + QStringLiteral("y"), QStringLiteral("abcx"), 1},
        {"pasted, the pair alone", QStringLiteral("abcd"), Paste, smile, QStringLiteral("abcd"), 0},
    };
    for (int index : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(index ? "multi-line: " : "one line: ") + c.what);
            Limited w;
            vb::TextBox& box = w.Text1(index);
            box.setText(c.before);
            box.setSelStart(static_cast<int>(c.before.size()));
            int changes = 0;
            QObject::connect(&box, &vb::TextBox::Change, [&] { ++changes; });
            if (c.action == Set) {
                box.setText(c.input);
            } else if (c.action == Type) {
                box.typeText(c.input);
            } else {
                QGuiApplication::clipboard()->setText(c.input);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
                QCoreApplication::sendEvent(box.keyWidget(), &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
                QCoreApplication::sendEvent(box.keyWidget(), &release);
            }
            EXPECT_EQ(box.Text(), c.after);
            EXPECT_FALSE(hasHalfPair(box.Text()));
            if (box.textArea()) EXPECT_EQ(box.textArea()->toPlainText(), c.after);
            EXPECT_EQ(changes, c.changes);
        }
    }
}

// A multi-line box is edited and shown in its text area; the line edit that holds its
// Text shows nothing, so that no edit lays the text out twice. A new text replaces
// the area's as a whole would: the caret at the start, one change event.
TEST(Controls, AMultiLineBoxShowsItsTextInItsAreaAlone) {
    Limited w;
    vb::TextBox& box = w.Text1(1);
    box.setMaxLength(0);
    box.setText(QStringLiteral("ab'cd\r\nef"));
    QPlainTextEdit* area = box.textArea();
    box.setSelStart(5);
    int changes = 0;
    QObject::connect(&box, &vb::TextBox::Change, [&] { ++changes; });
    box.setText(QStringLiteral("ab`cd\r\nef"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("ab`cd\nef"));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_TRUE(box.displayText().isEmpty());
    box.setSelStart(9);
    box.typeText(QStringLiteral("g"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab`cd\r\nefg"));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(box.displayText().isEmpty());
    // Back on one line, the box shows its text again.
    box.setMultiLine(false);
    EXPECT_EQ(box.displayText().size(), box.Text().size());
}
