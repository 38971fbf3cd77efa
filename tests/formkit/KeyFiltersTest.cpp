#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "formkit/KeyFilters.h"
#include "platform/Form.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

using vb::Kind;

// A name box, an OGRN box (13 digits), a count box and a multi-line name box,
// filtered as an input form does.
class Window : public vb::Form {
public:
    Window() {
        registerArray(Text1);
        build({
            {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 120, .top = 120, .width = 3000, .height = 285,
             .tabIndex = 0},
            {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 120, .top = 480, .width = 3000, .height = 285,
             .maxLength = 13, .tabIndex = 1},
            {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 120, .top = 840, .width = 3000, .height = 285,
             .tabIndex = 2},
            {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 120, .top = 1200, .width = 3000, .height = 900,
             .tabIndex = 3, .multiLine = true, .scrollBars = 2},
        });
        setClientSize(3400, 2300);
        AttachKeyFilters(Text1, "1|2", "1", this);
    }
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
};

const QString kFullName = QStringLiteral("Общество с ограниченной ответственностью \"Ромашка\"");

void pressCtrlA(vb::TextBox& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(box.keyWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(box.keyWidget(), &release);
}

}  // namespace

TEST(KeyFilters, TypedApostropheBecomesABackquote) {
    Window w;
    vb::TextBox& name = w.Text1(0);
    name.typeText(QStringLiteral("ООО 'Ромашка"));
    EXPECT_EQ(name.Text(), QStringLiteral("ООО `Ромашка"));
    name.setSelStart(4);
    name.typeText(QStringLiteral("'"));
    EXPECT_EQ(name.Text(), QStringLiteral("ООО ``Ромашка"));
    EXPECT_EQ(name.SelStart(), 5);  // just after the backquote
}

TEST(KeyFilters, NumericBoxesKeepDigitsOnly) {
    Window w;
    vb::TextBox& count = w.Text1(2);
    count.typeText(QStringLiteral("12"));
    count.setSelStart(1);
    count.typeText(QStringLiteral("a"));
    EXPECT_EQ(count.Text(), QStringLiteral("12"));
    // The caret keeps its count from the start: one digit further right.
    EXPECT_EQ(count.SelStart(), 2);
    count.typeText(QStringLiteral("'"));
    EXPECT_EQ(count.Text(), QStringLiteral("12"));

    // Text set by the program is filtered only at the next key release in the box.
    count.setText(QStringLiteral("4x5"));
    EXPECT_EQ(count.Text(), QStringLiteral("4x5"));
    count.setSelStart(3);
    count.typeText(QStringLiteral("6"));
    EXPECT_EQ(count.Text(), QStringLiteral("456"));
}

TEST(KeyFilters, SelectionSurvivesOrIsCutToTheEnd) {
    vb::ControlArray<vb::TextBox> texts{"Text1"};
    QWidget host;
    texts.add(0, new vb::TextBox(&host));
    vb::TextBox& box = texts(0);

    box.setText(QStringLiteral("123456"));
    box.setSelection(1, 3);
    FilterKeys(texts, 0, kDigits, "0", kBackquote, true);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 3);

    box.setText(QStringLiteral("1a2b3c"));
    box.setSelection(2, 4);
    FilterKeys(texts, 0, kDigits, "0", kBackquote, true);
    EXPECT_EQ(box.Text(), QStringLiteral("123"));
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 1);

    // Not in the list: untouched.
    box.setText(QStringLiteral("x'y"));
    FilterKeys(texts, 0, kApostrophe, "1|2", kBackquote, false);
    EXPECT_EQ(box.Text(), QStringLiteral("x'y"));
    // A character of the set without a replacement is dropped.
    FilterKeys(texts, 0, QStringLiteral("'y"), "", kBackquote, false);
    EXPECT_EQ(box.Text(), QStringLiteral("x`"));

    EXPECT_TRUE(IndexInList("", 7));
    EXPECT_FALSE(IndexInList("0|2", 1));
    EXPECT_TRUE(IndexInList("0|-|3", 2));
}

TEST(KeyFilters, IncompleteIdentifierShowsRed) {
    Window w;
    vb::TextBox& ogrn = w.Text1(1);
    ogrn.typeText(QStringLiteral("102770013219"));
    EXPECT_EQ(ogrn.ForeColor(), vb::kRed);
    ogrn.typeText(QStringLiteral("5"));
    EXPECT_NE(ogrn.ForeColor(), vb::kRed);
    // A box without a maximum length is never red.
    MarkIncomplete(w.Text1, "", 2);
    EXPECT_NE(w.Text1(2).ForeColor(), vb::kRed);
}

TEST(KeyFilters, EnterMovesToTheNextBox) {
    ScriptedUi ui;
    Window w;
    w.show();
    w.Text1(1).setText(QStringLiteral("77"));
    w.Text1(0).SetFocus();
    QApplication::processEvents();
    w.Text1(0).typeText(QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &w.Text1(1));
    EXPECT_EQ(w.Text1(1).selectedText(), QStringLiteral("77"));
    EXPECT_EQ(w.Text1(0).Text(), QString());
}

TEST(KeyFilters, SelectAllThenTypingReplacesTheText) {
    for (int index : {0, 3}) {  // one line, several lines
        Window w;
        vb::TextBox& box = w.Text1(index);
        box.setText(kFullName);
        pressCtrlA(box);
        EXPECT_EQ(box.SelStart(), 0) << index;
        EXPECT_EQ(box.SelLength(), kFullName.size()) << index;
        box.typeText(QStringLiteral("X"));
        EXPECT_EQ(box.Text(), QStringLiteral("X")) << index;

        // A selection made inside the text survives the release of a key that
        // changes nothing, and what is typed replaces it.
        box.setText(kFullName);
        box.setSelStart(9);
        box.setSelLength(14);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(box.keyWidget(), &release);
        EXPECT_EQ(box.SelStart(), 9) << index;
        EXPECT_EQ(box.SelLength(), 14) << index;
        box.typeText(QStringLiteral("'"));
        EXPECT_EQ(box.Text(), QStringLiteral("Общество ` ответственностью \"Ромашка\"")) << index;
        EXPECT_EQ(box.SelStart(), 10) << index;
    }
}

TEST(KeyFilters, MultiLineBoxKeepsItsSelectionThroughAFilteredText) {
    vb::ControlArray<vb::TextBox> texts{"Text1"};
    QWidget host;
    texts.add(0, new vb::TextBox(&host));
    vb::TextBox& box = texts(0);
    box.setMultiLine(true);

    box.setText(QStringLiteral("ab'cd\r\nef"));
    box.setSelStart(3);
    box.setSelLength(5);
    FilterKeys(texts, 0, kApostrophe, "", kBackquote, false);
    EXPECT_EQ(box.Text(), QStringLiteral("ab`cd\r\nef"));
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 5);
    // The selection the user sees is the text area's.
    EXPECT_EQ(box.textArea()->textCursor().selectedText(), QStringLiteral("cd\u2029e"));

    // Cut back to the end of the shorter text.
    box.setText(QStringLiteral("1a2b3c4"));
    box.setSelStart(2);
    box.setSelLength(5);
    FilterKeys(texts, 0, kDigits, "", kBackquote, true);
    EXPECT_EQ(box.Text(), QStringLiteral("1234"));
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.textArea()->textCursor().selectedText(), QStringLiteral("34"));
}

TEST(KeyFilters, TypedKeyFiresOneChangeEventWithTheFilteredText) {
    struct Case {
        int index;
        const char* typed;
        const char* filtered;  // the text the filter sets, or none
    };
    const QString name(300, QChar(u'я'));
    for (const Case c : {Case{0, "x", nullptr}, Case{3, "x", nullptr}, Case{0, "'", "`"}, Case{3, "'", "`"},
                         Case{2, "7", nullptr}, Case{2, "a", ""}}) {
        Window w;
        vb::TextBox& box = w.Text1(c.index);
        const QString start = c.index == 2 ? QStringLiteral("12") : name;
        box.setText(start);
        box.setSelStart(static_cast<int>(start.size()));
        QStringList changes;
        QObject::connect(&box, &vb::TextBox::Change, [&] { changes << box.Text(); });
        box.typeText(QString::fromUtf8(c.typed));

        // The key's own change, then one change of the filter when it filtered anything.
        QStringList expected{start + QString::fromUtf8(c.typed)};
        if (c.filtered) expected << start + QString::fromUtf8(c.filtered);
        EXPECT_EQ(changes, expected) << c.index << " " << c.typed;
        EXPECT_EQ(box.Text(), expected.back()) << c.index << " " << c.typed;
    }
}
