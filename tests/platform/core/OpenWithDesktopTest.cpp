// The real opening seam: a file is opened only when the desktop has an application for
// its type; without one, or without any opener, the caller hears that it was not.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Seams.h"
#include "support/FakeDesktop.h"

using namespace tolva;

namespace {

const QString kDocxType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

TEST(OpenWithDesktop, OpenedOnlyWhenTheDesktopHasAnApplicationForTheType) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Заявление_15.docx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK");
    }
    struct Case {
        const char* name;
        QByteArray defaultApp;
        bool tools;
        bool askFails;
        bool opened;
    };
    const Case cases[] = {
        {"an application for the type", "writer.desktop", true, false, true},
        {"no application for the type", "", true, false, false},
        // A desktop that cannot answer is not taken for one without an application.
        {"the desktop cannot say", "", true, true, true},
        {"no opener at all", "writer.desktop", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktop desktop(c.defaultApp, c.tools, c.askFails);
        EXPECT_EQ(seams::openWithDesktop(file), c.opened);
        if (c.tools) EXPECT_EQ(desktop.asked(), QStringList{QStringLiteral("query default ") + kDocxType});
        EXPECT_EQ(desktop.opened(c.opened ? 1 : 0), c.opened ? QStringList{file} : QStringList{});
    }
    seams::resetAll();
}

TEST(OpenWithDesktop, TheOpenerIsGivenTheWholePath) {
    QTemporaryDir dir;
    // A relative name that looks like an option.
    const QString name = QStringLiteral("-в работе.docx");
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        FakeDesktop desktop("writer.desktop");
        EXPECT_TRUE(seams::openWithDesktop(name));
        EXPECT_EQ(desktop.opened(1), QStringList{QDir(dir.path()).absoluteFilePath(name)});
    }
    QDir::setCurrent(before);
    seams::resetAll();
}

}  // namespace
