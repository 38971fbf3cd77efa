#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Seams.h"

namespace tolva {

namespace {

// What is gathered before it goes to the disk.
constexpr qsizetype kChunk = 64 * 1024;
constexpr int kNameTries = 16;

QString reason(int error) {
    switch (error) {
        case ENOSPC: return QStringLiteral("на диске нет места");
        case EDQUOT: return QStringLiteral("превышена дисковая квота");
        case EACCES:
        case EPERM: return QStringLiteral("нет доступа");
        case EROFS: return QStringLiteral("диск доступен только для чтения");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("папка не найдена");
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST: return QStringLiteral("на месте файла находится папка");
        case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
        case EIO: return QStringLiteral("ошибка ввода-вывода");
        default:
            return QStringLiteral("ошибка %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

}  // namespace

SafeFile::SafeFile(const QString& path) : path_(path) {}

SafeFile::~SafeFile() { cancel(); }

bool SafeFile::fail(const QString& what, int error) {
    setErrorString(what + QStringLiteral(": ") + reason(error));
    failed_ = true;
    return false;
}

bool SafeFile::open(OpenMode mode) {
    cancel();
    failed_ = false;
    if ((mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("файл открывается только для записи: ") + path_);
        return false;
    }
    // A name of its own beside the target, so that the rename stays on one disk and
    // never takes the place of a file that is already there.
    for (int i = 0; i < kNameTries && fd_ < 0; ++i) {
        tmp_ = path_ + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16,
                                                      QLatin1Char('0'));
        fd_ = ::open(QFile::encodeName(tmp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        tmp_.clear();
        return fail(QStringLiteral("не удалось создать файл ") + path_, error);
    }
    // An earlier file keeps its permissions.
    struct stat earlier;
    if (::stat(QFile::encodeName(path_).constData(), &earlier) == 0 && S_ISREG(earlier.st_mode))
        ::fchmod(fd_, earlier.st_mode & 07777);
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool SafeFile::writeOut(const char* data, qint64 len) {
    while (len > 0) {
        const qint64 room = seams::takeDiskRoom(len);
        if (room <= 0) return fail(QStringLiteral("не удалось записать файл ") + path_, ENOSPC);
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(room));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(QStringLiteral("не удалось записать файл ") + path_, errno);
        }
        data += n;
        len -= n;
    }
    return true;
}

qint64 SafeFile::writeData(const char* data, qint64 len) {
    if (fd_ < 0 || failed_) return -1;
    if (buffer_.size() + len > kChunk) {
        if (!writeOut(buffer_.constData(), buffer_.size())) return -1;
        buffer_.clear();
    }
    if (len >= kChunk) {
        if (!writeOut(data, len)) return -1;
    } else {
        buffer_.append(data, len);
    }
    return len;
}

bool SafeFile::commit() {
    if (fd_ < 0) {
        if (!failed_) setErrorString(QStringLiteral("файл не открыт: ") + path_);
        return false;
    }
    bool ok = !failed_ && writeOut(buffer_.constData(), buffer_.size());
    buffer_.clear();
    if (ok) {
        const int synced = seams::diskSyncFails() ? -1 : ::fsync(fd_);
        const int syncError = seams::diskSyncFails() ? ENOSPC : errno;
        // A file system that cannot flush on request (EINVAL, ENOTSUP) has nothing to report.
        if (synced != 0 && syncError != EINVAL && syncError != ENOTSUP)
            ok = fail(QStringLiteral("не удалось сохранить на диске файл ") + path_, syncError);
    }
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (ok && closed != 0) ok = fail(QStringLiteral("не удалось закрыть файл ") + path_, closeError);
    if (ok && ::rename(QFile::encodeName(tmp_).constData(), QFile::encodeName(path_).constData()) != 0)
        ok = fail(QStringLiteral("не удалось заменить файл ") + path_, errno);
    if (ok) {
        tmp_.clear();
        QIODevice::close();
        return true;
    }
    cancel();
    return false;
}

void SafeFile::cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tmp_.isEmpty()) {
        ::unlink(QFile::encodeName(tmp_).constData());
        tmp_.clear();
    }
    buffer_.clear();
    if (isOpen()) QIODevice::close();
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    SafeFile file(path);
    const bool ok = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}

}  // namespace tolva
