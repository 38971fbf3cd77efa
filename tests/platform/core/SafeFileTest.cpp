// Files written whole or not at all: a disk that fills up part-way, a flush to disk
// that fails at the end, a target that cannot be replaced, a file never committed.
// The earlier file stays byte for byte and no temporary file is left beside it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SafeFile.h"
#include "platform/Seams.h"

using namespace tolva;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class SafeFileTest : public ::testing::Test {
protected:
    ~SafeFileTest() override { seams::resetAll(); }
    QString target() const { return dir.filePath(QStringLiteral("файл.txt")); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir dir;
    // Larger than what the file gathers before it writes, so that a write fails
    // before the commit as well as in it.
    const QByteArray fresh = QByteArray(200 * 1024, 'n') + "конец";
    const QByteArray earlier = "earlier\r\n" + QByteArray(3000, 'e');
};

TEST_F(SafeFileTest, AFailureAtAnyStepLeavesTheEarlierFileAsItWas) {
    struct Case {
        const char* name;
        seams::DiskFault fault;
        bool folderInPlace;   // a folder stands where the file goes
        const char* reason;   // how the failure is described
    };
    const Case cases[] = {
        {"a full disk", {0, false}, false, "не удалось записать файл"},
        {"the disk fills after a few bytes", {10, false}, false, "на диске нет места"},
        {"the disk fills in the last part", {200 * 1024 - 100, false}, false, "на диске нет места"},
        {"the flush to disk fails", {-1, true}, false, "не удалось сохранить на диске файл"},
        {"a folder in the file's place", {}, true, "не удалось заменить файл"},
    };
    for (const Case& c : cases) {
        for (const bool withEarlier : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withEarlier ? ", over an earlier file" : ", no earlier file"));
            QDir(dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir.path()));
            if (c.folderInPlace) ASSERT_TRUE(QDir().mkpath(target() + QStringLiteral("/inside")));
            else if (withEarlier) writeAll(target(), earlier);
            seams::setDiskFault(c.fault);

            QString why;
            EXPECT_FALSE(WriteFileWhole(target(), fresh, &why));
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
            EXPECT_TRUE(why.contains(target())) << why.toStdString();
            if (c.folderInPlace) {
                EXPECT_TRUE(QFileInfo(target()).isDir());
            } else if (withEarlier) {
                EXPECT_EQ(readAll(target()), earlier);
            } else {
                EXPECT_FALSE(QFile::exists(target()));
            }
            const QStringList expected = (c.folderInPlace || withEarlier) ? QStringList{QStringLiteral("файл.txt")}
                                                                          : QStringList{};
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expected);
            seams::resetAll();
        }
    }
}

TEST_F(SafeFileTest, WrittenWholeWithTheEarlierFilesPermissions) {
    writeAll(target(), earlier);
    ASSERT_TRUE(QFile::setPermissions(target(), QFile::ReadOwner | QFile::WriteOwner));
    // Exactly as much room as the file needs.
    seams::setDiskFault({fresh.size(), false});
    SafeFile file(target());
    ASSERT_TRUE(file.open());
    const QString tmp = file.temporaryPath();
    EXPECT_TRUE(QFile::exists(tmp));
    EXPECT_NE(tmp, target());
    for (qsizetype at = 0; at < fresh.size(); at += 1000) ASSERT_GT(file.write(fresh.mid(at, 1000)), 0);
    EXPECT_EQ(readAll(target()), earlier);  // nothing replaced before the commit
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(readAll(target()), fresh);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(target()) & (others | QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(files(), QStringList{QStringLiteral("файл.txt")});
}

TEST_F(SafeFileTest, AFileNeverCommittedIsDiscarded) {
    writeAll(target(), earlier);
    {
        SafeFile file(target());
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.write(fresh), fresh.size());
    }
    EXPECT_EQ(readAll(target()), earlier);
    EXPECT_EQ(files(), QStringList{QStringLiteral("файл.txt")});

    // A write that failed stays failed: the rest is refused and the commit too.
    seams::setDiskFault({5, false});
    SafeFile file(target());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.write(fresh), -1);
    seams::resetAll();
    EXPECT_EQ(file.write("x"), -1);
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(readAll(target()), earlier);
    EXPECT_EQ(files(), QStringList{QStringLiteral("файл.txt")});

    // A folder that does not exist: nothing is created.
    SafeFile nowhere(dir.filePath(QStringLiteral("нет/файл.txt")));
    EXPECT_FALSE(nowhere.open());
    EXPECT_TRUE(nowhere.errorString().contains(QStringLiteral("папка не найдена")));
}

}  // namespace
