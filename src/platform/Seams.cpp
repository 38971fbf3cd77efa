// The widget-free part of the seams: each request goes to the test's replacement when
// one is set, else to the real implementation installed at start. Opening a file and
// the clock need no windows and are done here.
#include "platform/Seams.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace tolva {

namespace seams {
namespace {

MessageHandler g_message;
ModalHandler g_modal;
ModelessHandler g_modeless;
SaveFileHandler g_saveFile;
FolderHandler g_folder;
OpenHandler g_open;
NowHandler g_now;
PauseHandler g_pause;
BusyHandler g_busy;
DiskFault g_disk;

Implementation& real() {
    static Implementation implementation;
    return implementation;
}

// The answer of a box closed without a button: its last button's (Cancel, No or OK).
int closedWithoutButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return vbCancel;
        case Buttons::YesNo: return vbNo;
        case Buttons::Ok: break;
    }
    return vbOK;
}

// Asking the desktop may take this long at most; the window waits for the answer.
constexpr int kAskDesktopMs = 3000;

enum class Handler { Some, None, Unknown };

// Whether the desktop has an application for the file's type: the application that
// xdg-mime names as the type's default, "" when there is none. Unknown when the
// desktop cannot be asked or does not answer in time.
Handler desktopHandler(const QString& path) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return Handler::Unknown;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (!type.isValid()) return Handler::Unknown;
    QProcess ask;
    ask.setStandardInputFile(QProcess::nullDevice());
    ask.setStandardErrorFile(QProcess::nullDevice());
    ask.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!ask.waitForFinished(kAskDesktopMs)) {
        ask.kill();
        ask.waitForFinished(kAskDesktopMs);
        return Handler::Unknown;
    }
    if (ask.exitStatus() != QProcess::NormalExit || ask.exitCode() != 0) return Handler::Unknown;
    return ask.readAllStandardOutput().trimmed().isEmpty() ? Handler::None : Handler::Some;
}

// The text as far as a box shows it; a surrogate pair is never cut in two.
QString boundedText(const QString& text) {
    if (text.size() <= kMaxBoxText) return text;
    qsizetype n = kMaxBoxText;
    if (text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n) + QChar(0x2026);
}

}  // namespace

int messageBox(const MessageRequest& request) {
    MessageRequest r = request;
    r.text = boundedText(request.text);
    if (g_message) return g_message(r);
    if (real().message) return real().message(r);
    qWarning().noquote() << r.title << ":" << r.text;
    return closedWithoutButton(r.buttons);
}

int runModal(QDialog* dialog) {
    if (g_modal) return g_modal(dialog);
    return real().modal ? real().modal(dialog) : 0;  // QDialog::Rejected
}

void showModeless(QWidget* window) {
    if (g_modeless) return g_modeless(window);
    if (real().modeless) real().modeless(window);
}

QString saveFileName(QObject* parent, const QString& title, const QString& dir,
                     const QString& fileName, const QString& filter, bool askToReplace) {
    if (g_saveFile) return g_saveFile(title, dir, fileName, filter);
    return real().saveFile ? real().saveFile(parent, title, dir, fileName, filter, askToReplace) : QString();
}

QString browseFolder(QObject* parent, const QString& title, const QString& startDir) {
    if (g_folder) return g_folder(title, startDir);
    return real().folder ? real().folder(parent, title, startDir) : QString();
}

bool openWithDesktop(const QString& path) {
    if (g_open) return g_open(path);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener starts at once even when nothing can open the file, and
    // says so only later: the desktop is asked first.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        const QString file = QFileInfo(path).absoluteFilePath();  // never taken for an option
        if (desktopHandler(file) == Handler::None) return false;
        return QProcess::startDetached(opener, {file});
    }
#endif
    return real().openFallback ? real().openFallback(path) : false;
}

QDateTime now() { return g_now ? g_now() : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
qint64 nowMSecs() { return g_now ? g_now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch(); }

void pause(int milliseconds) {
    if (g_pause) return g_pause(milliseconds);
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setBusy(bool on) {
    if (g_busy) return g_busy(on);
    if (real().busy) real().busy(on);
}

void setMessageHandler(MessageHandler h) { g_message = std::move(h); }
void setModalHandler(ModalHandler h) { g_modal = std::move(h); }
void setModelessHandler(ModelessHandler h) { g_modeless = std::move(h); }
void setSaveFileHandler(SaveFileHandler h) { g_saveFile = std::move(h); }
void setFolderHandler(FolderHandler h) { g_folder = std::move(h); }
void setOpenHandler(OpenHandler h) { g_open = std::move(h); }
void setClock(NowHandler n, PauseHandler p) {
    g_now = std::move(n);
    g_pause = std::move(p);
}
void setBusyHandler(BusyHandler h) { g_busy = std::move(h); }
void setDiskFault(const DiskFault& fault) { g_disk = fault; }
void setImplementation(Implementation implementation) { real() = std::move(implementation); }

qint64 takeDiskRoom(qint64 count) {
    if (g_disk.room < 0) return count;
    const qint64 taken = std::min(count, g_disk.room);
    g_disk.room -= taken;
    return taken;
}

bool diskSyncFails() { return g_disk.syncFails; }

void resetAll() {
    g_message = {};
    g_modal = {};
    g_modeless = {};
    g_saveFile = {};
    g_folder = {};
    g_open = {};
    g_now = {};
    g_pause = {};
    g_busy = {};
    g_disk = {};
}

}  // namespace seams

}  // namespace tolva
