#include "platform/Seams.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "platform/AppInfo.h"
#include "platform/ModalKeyGuard.h"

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
int g_realBusy = 0;  // busy cursors set on the real application

// While a person is asked (a message box, a modal window, a file dialog): the keys
// that close the window stay in it, and the pointer is an arrow even when the
// program was busy before.
class AskingPerson {
public:
    AskingPerson() {
        if (qGuiApp && QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            arrow_ = true;
        }
    }
    ~AskingPerson() {
        if (arrow_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
    }
    AskingPerson(const AskingPerson&) = delete;
    AskingPerson& operator=(const AskingPerson&) = delete;

private:
    ModalKeyGuard keys_;
    bool arrow_ = false;
};

// The window system cuts a title that is wider than its window. The box is made as
// wide as its title needs: the title in the title bar's font, and room for the
// window's icon and buttons on either side, within what a message box may take.
void fitTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || title.isEmpty()) return;
    const QFontMetrics fm(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    int need = fm.horizontalAdvance(title) + 2 * (3 * fm.height() + fm.averageCharWidth());
    if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen()) {
        const int screenWidth = screen->availableGeometry().width();
        // QMessageBox never grows beyond this width.
        const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
        need = std::min(need, hardLimit);
    }
    const QMargins m = grid->contentsMargins();
    const int spacer = need - m.left() - m.right();
    if (spacer <= 0) return;
    // A spacer of no height over the first row: the box is at least this wide.
    grid->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 1,
                  std::max(1, grid->columnCount()));
}

int realMessageBox(const MessageRequest& r) {
    QMessageBox box;
    box.setWindowTitle(r.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(r.text)
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (r.icon) {
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QString caption; QMessageBox::ButtonRole role; int code; };
    std::vector<B> buttons;
    switch (r.buttons) {
        case Buttons::Ok: buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK}}; break;
        case Buttons::OkCancel:
            buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK},
                       {QStringLiteral("Отмена"), QMessageBox::RejectRole, vbCancel}};
            break;
        case Buttons::YesNo:
            buttons = {{QStringLiteral("Да"), QMessageBox::YesRole, vbYes},
                       {QStringLiteral("Нет"), QMessageBox::NoRole, vbNo}};
            break;
    }
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& b : buttons) made.emplace_back(box.addButton(b.caption, b.role), b.code);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    if (r.buttons != Buttons::YesNo) box.setEscapeButton(made.back().first);
    fitTitle(box, r.title);
    AskingPerson asking;
    box.exec();
    for (const auto& [button, code] : made)
        if (box.clickedButton() == button) return code;
    // Closed without a button: the last button's answer (Cancel, No or OK).
    return made.back().second;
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
    return g_message ? g_message(r) : realMessageBox(r);
}

int runModal(QDialog* dialog) {
    if (g_modal) return g_modal(dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    AskingPerson asking;
    return dialog->exec();
}

void showModeless(QWidget* window) {
    if (g_modeless) return g_modeless(window);
    window->show();
    window->raise();
}

QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& fileName, const QString& filter, bool askToReplace) {
    if (g_saveFile) return g_saveFile(title, dir, fileName, filter);
    QString start = dir.isEmpty() ? fileName : dir + QLatin1Char('/') + fileName;
    AskingPerson asking;
    const QFileDialog::Options options = askToReplace ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, options);
}

QString browseFolder(QWidget* parent, const QString& title, const QString& startDir) {
    if (g_folder) return g_folder(title, startDir);
    AskingPerson asking;
    return QFileDialog::getExistingDirectory(parent, title, startDir, QFileDialog::ShowDirsOnly);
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
    if (!qGuiApp) return;
    if (on) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++g_realBusy;
    } else if (g_realBusy > 0) {
        QGuiApplication::restoreOverrideCursor();
        --g_realBusy;
    }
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
