// The seams without the windows: a request goes to the test's replacement, else to the
// implementation installed at start, which gets the dialog's parent as the caller
// gave it; a program without one asks nobody and hears the answer of a box closed
// without a button, of a rejected window and of a cancelled dialog.
#include <QObject>
#include <gtest/gtest.h>

#include "platform/Seams.h"

using namespace tolva;

namespace {

class SeamsTest : public ::testing::Test {
protected:
    SeamsTest() { seams::resetAll(); }
    ~SeamsTest() override {
        seams::resetAll();
        seams::setImplementation({});
    }
};

TEST_F(SeamsTest, WithoutAnImplementationNobodyIsAsked) {
    struct Case {
        seams::Buttons buttons;
        int answer;
    };
    for (const Case c : {Case{seams::Buttons::Ok, seams::vbOK}, Case{seams::Buttons::OkCancel, seams::vbCancel},
                         Case{seams::Buttons::YesNo, seams::vbNo}}) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        EXPECT_EQ(seams::messageBox({QStringLiteral("ТОЛВА"), QStringLiteral("Текст"), c.buttons}), c.answer);
    }
    EXPECT_EQ(seams::runModal(nullptr), 0);
    seams::showModeless(nullptr);
    QObject owner;
    EXPECT_EQ(seams::saveFileName(&owner, QString(), QStringLiteral("/tmp"), QStringLiteral("a.tvf"), QString()), QString());
    EXPECT_EQ(seams::browseFolder(&owner, QStringLiteral("Папка"), QStringLiteral("/tmp")), QString());
    {
        seams::BusyCursor busy;
    }
}

TEST_F(SeamsTest, TheImplementationGetsTheRequestsAndStaysWhenTheReplacementsGo) {
    struct Asked {
        std::vector<QString> texts;
        QObject* parent = nullptr;
        QString title, dir, fileName, filter;
        bool askToReplace = true;
        std::vector<bool> busy;
    } asked;
    seams::setImplementation({
        .message = [&](const seams::MessageRequest& r) {
            asked.texts.push_back(r.text);
            return seams::vbYes;
        },
        .saveFile = [&](QObject* parent, const QString& title, const QString& dir, const QString& fileName,
                        const QString& filter, bool askToReplace) {
            asked = {asked.texts, parent, title, dir, fileName, filter, askToReplace, asked.busy};
            return QStringLiteral("/tmp/b.tvf");
        },
        .folder = [&](QObject* parent, const QString& title, const QString& startDir) {
            asked.parent = parent;
            asked.title = title;
            asked.dir = startDir;
            return QStringLiteral("/tmp/папка");
        },
        .busy = [&](bool on) { asked.busy.push_back(on); },
    });
    QObject owner;
    EXPECT_EQ(seams::saveFileName(&owner, QStringLiteral("Сохранить"), QStringLiteral("/tmp"), QStringLiteral("a.tvf"),
                                  QStringLiteral("*.tvf"), false),
              QStringLiteral("/tmp/b.tvf"));
    EXPECT_EQ(asked.parent, &owner);
    EXPECT_EQ(asked.title, QStringLiteral("Сохранить"));
    EXPECT_EQ(asked.dir, QStringLiteral("/tmp"));
    EXPECT_EQ(asked.fileName, QStringLiteral("a.tvf"));
    EXPECT_EQ(asked.filter, QStringLiteral("*.tvf"));
    EXPECT_FALSE(asked.askToReplace);
    EXPECT_EQ(seams::browseFolder(nullptr, QStringLiteral("Папка"), QStringLiteral("/var")), QStringLiteral("/tmp/папка"));
    EXPECT_EQ(asked.parent, nullptr);
    EXPECT_EQ(asked.dir, QStringLiteral("/var"));
    // The implementation is shown the text as far as a box shows it.
    EXPECT_EQ(seams::messageBox({QString(), QString(seams::kMaxBoxText + 10, QLatin1Char('x'))}), seams::vbYes);
    ASSERT_EQ(asked.texts.size(), 1u);
    EXPECT_EQ(asked.texts[0], QString(seams::kMaxBoxText, QLatin1Char('x')) + QChar(0x2026));
    {
        seams::BusyCursor busy;
    }
    EXPECT_EQ(asked.busy, (std::vector<bool>{true, false}));

    // A replacement stands in front of the implementation; taking it away leaves the implementation.
    seams::setMessageHandler([](const seams::MessageRequest&) { return seams::vbNo; });
    EXPECT_EQ(seams::messageBox({QString(), QStringLiteral("Вопрос"), seams::Buttons::YesNo}), seams::vbNo);
    EXPECT_EQ(asked.texts.size(), 1u);
    seams::resetAll();
    EXPECT_EQ(seams::messageBox({QString(), QStringLiteral("Вопрос"), seams::Buttons::YesNo}), seams::vbYes);
    EXPECT_EQ(asked.texts.size(), 2u);
}

}  // namespace
