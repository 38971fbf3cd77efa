// The real message box of the seams, in a running event loop: the key that closes it
// stays in it, its title is shown whole, a text from outside is shown up to the
// bound, and the pointer is an arrow over it even while the program is busy.
#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "platform/Seams.h"
#include "support/RealBoxes.h"

using namespace tolva;

namespace {

class RealMessageBoxTest : public ::testing::Test {
protected:
    RealMessageBoxTest() {
        seams::resetAll();
        window.resize(300, 100);
        box = new vb::TextBox(&window);
        box->onKeyDown = [this](int& code, int) { downs.push_back(code); };
        box->onKeyUp = [this](int& code, int) { ups.push_back(code); };
        window.show();
        box->setFocus();
    }
    ~RealMessageBoxTest() override { seams::resetAll(); }
    static void send(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(w, &e);
    }
    QWidget window;
    vb::TextBox* box = nullptr;
    std::vector<int> downs, ups;
};

TEST_F(RealMessageBoxTest, TheKeyThatClosesABoxNeverReachesTheControlBeneath) {
    struct Case {
        int key;
        int vbCode;
    };
    for (const Case c : {Case{Qt::Key_Return, 13}, Case{Qt::Key_Escape, 27}}) {
        SCOPED_TRACE(c.vbCode);
        downs.clear();
        ups.clear();
        RealBoxes boxes([&](QMessageBox* b) { RealBoxes::press(b, c.key); });
        EXPECT_EQ(seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Текст")}), seams::vbOK);
        ASSERT_EQ(boxes.seen.size(), 1u);
        // The key is still held: its auto-repeat and its release arrive where the focus is now.
        send(box, QEvent::KeyPress, c.key, true);
        send(box, QEvent::KeyRelease, c.key, true);
        send(box, QEvent::KeyRelease, c.key);
        EXPECT_TRUE(downs.empty());
        EXPECT_TRUE(ups.empty());
        // The next press of the key is the control's again.
        send(box, QEvent::KeyPress, c.key);
        send(box, QEvent::KeyRelease, c.key);
        EXPECT_EQ(downs, (std::vector<int>{c.vbCode}));
        EXPECT_EQ(ups, (std::vector<int>{c.vbCode}));
    }
}

TEST_F(RealMessageBoxTest, AReleaseThatNeverCameDoesNotSwallowTheNextUseOfTheKey) {
    RealBoxes boxes([](QMessageBox* b) { RealBoxes::press(b, Qt::Key_Return); });
    seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Текст")});
    // The release went to another program; the next press and release are ordinary.
    send(box, QEvent::KeyPress, Qt::Key_Return);
    send(box, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(ups, (std::vector<int>{13}));
    // Other keys were never held back.
    send(box, QEvent::KeyPress, Qt::Key_A);
    send(box, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(ups.size(), 2u);
}

TEST_F(RealMessageBoxTest, ABoxIsAsWideAsItsTitleNeeds) {
    const QString title = QStringLiteral("Подробнее об ошибке при подключении к базе данных : ");
    RealBoxes boxes([](QMessageBox* b) { RealBoxes::press(b, Qt::Key_Return); });
    seams::messageBox({title, QStringLiteral("Да")});
    seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Первая строка\rвторая строка")});
    ASSERT_EQ(boxes.seen.size(), 2u);
    const QFontMetrics fm(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    EXPECT_GT(boxes.seen[0].width, fm.horizontalAdvance(title) + 2 * fm.height());
    // The text is shown as designed, line breaks included.
    EXPECT_EQ(boxes.seen[1].text, QStringLiteral("Первая строка\nвторая строка"));
}

TEST_F(RealMessageBoxTest, ATextFromOutsideIsShownUpToTheBound) {
    // A "path" a hundred times longer than the bound: the box shows its start.
    const QString path = QStringLiteral("/путь") + QString(400000, QLatin1Char('x'));
    RealBoxes boxes([](QMessageBox* b) { RealBoxes::press(b, Qt::Key_Return); });
    seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Сбой при создании соединения  ") + path});
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.size(), seams::kMaxBoxText + 1);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(QStringLiteral("Сбой при создании соединения  /путьxxx")));
    EXPECT_TRUE(boxes.seen[0].text.endsWith(QStringLiteral("x…")));
}

TEST(MessageBoxBound, WhatEveryBoxShowsOfALongText) {
    std::vector<QString> seen;
    seams::setMessageHandler([&](const seams::MessageRequest& r) {
        seen.push_back(r.text);
        return seams::vbOK;
    });
    const QString emoji = QStringLiteral("😀");
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const QString full(seams::kMaxBoxText, QChar(0x0416));  // "Ж"
    const Case cases[] = {
        {"as long as the bound: whole", full, full},
        {"one more: cut at the bound", full + QStringLiteral("!"), full + QStringLiteral("…")},
        {"a pair across the bound is not cut in two", full.left(seams::kMaxBoxText - 1) + emoji,
         full.left(seams::kMaxBoxText - 1) + QStringLiteral("…")},
        {"a pair just inside the bound is kept", full.left(seams::kMaxBoxText - 2) + emoji + QStringLiteral("!"),
         full.left(seams::kMaxBoxText - 2) + emoji + QStringLiteral("…")},
        {"three million characters", QString(3'000'000, QLatin1Char('a')),
         QString(seams::kMaxBoxText, QLatin1Char('a')) + QStringLiteral("…")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        seams::messageBox({QStringLiteral("ТОЛВА"), c.text});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.shown);
    }
    seams::resetAll();
}

TEST_F(RealMessageBoxTest, TheBusyCursorGivesWayToAnArrowWhileABoxAsks) {
    Qt::CursorShape inBox = Qt::BlankCursor;
    RealBoxes boxes([&](QMessageBox* b) {
        inBox = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::BlankCursor;
        RealBoxes::press(b, Qt::Key_Return);
    });
    {
        seams::BusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Текст")});
        EXPECT_EQ(inBox, Qt::ArrowCursor);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Without a busy cursor a box leaves the cursor alone.
    seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Текст")});
    EXPECT_EQ(inBox, Qt::BlankCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
