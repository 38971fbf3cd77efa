#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside the
// target; every write, the flush to disk and the close are checked, and only when all
// of them succeeded is the temporary file renamed over the target. Any failure removes
// the temporary file and leaves an earlier file at the target as it was, byte for
// byte. A file that is not committed (an early return, an exception) is discarded.
//
// The disk can be made to fill up part-way by a test (seams::setDiskFault).
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tolva {

class SafeFile : public QIODevice {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile() override;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file; only writing is offered. False, with the reason in
    // errorString(), when it cannot be created.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes what is left, flushes it to disk, closes and renames over the target.
    // False, with the reason in errorString(), when any step failed: the temporary
    // file is then gone and the target as it was.
    bool commit();
    // Discards what was written; the target stays as it was.
    void cancel();
    // Closing without commit discards the file.
    void close() override { cancel(); }
    bool isSequential() const override { return true; }

    QString path() const { return path_; }
    // The temporary file's path while the file is open.
    QString temporaryPath() const { return tmp_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool writeOut(const char* data, qint64 len);
    bool fail(const QString& what, int error);

    QString path_;
    QString tmp_;
    int fd_ = -1;
    QByteArray buffer_;
    bool failed_ = false;
};

// Writes bytes to path through a SafeFile. False, with the reason in *error, when
// the file could not be written whole; an earlier file at path is then unchanged.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace tolva
