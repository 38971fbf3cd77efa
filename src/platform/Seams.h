#pragma once
// Everything that waits for a person or for the world goes through here: message
// boxes, modal windows, file and folder dialogs, opening a file with the desktop's
// default application, and the clock. Tests replace each of them.
//
// This is the widget-free core: it only passes each request on. The windows' own
// implementation (the real message box, the file dialogs, the busy cursor:
// platform/RealSeams.h) is installed at start by the application object; a test's
// scripted answers stand in front of it. Windows and dialog parents are handles the
// core never looks into, so the layers without widgets (data, print, export) ask and
// tell through here as the windows do.
#include <QDateTime>
#include <QString>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace tolva {

namespace seams {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Question, Critical, Information };

// VB's button codes.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

struct MessageRequest {
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// Shows a modal message box and returns the code of the button pressed.
// A text longer than kMaxBoxText characters is shown cut there, ending in "…", so that
// no text from outside (a path, a name, a driver's description) can flood a box.
constexpr qsizetype kMaxBoxText = 4096;
int messageBox(const MessageRequest& request);

// Shows a modal window and returns when it has closed; the result is QDialog's.
int runModal(QDialog* dialog);

// Shows a window that does not block its caller.
void showModeless(QWidget* window);

// A file-save dialog: the chosen path, or "" when cancelled. With askToReplace false
// the dialog asks nothing about an existing file: the caller asks its own question.
// The parent is the window the dialog belongs to (nullptr for none).
QString saveFileName(QObject* parent, const QString& title, const QString& dir,
                     const QString& fileName, const QString& filter, bool askToReplace = true);

// The folder browser: the chosen folder, or "" when cancelled.
QString browseFolder(QObject* parent, const QString& title, const QString& startDir);

// Opens a file with the desktop's default application. False when it was not opened:
// the desktop has no application for the file's type, or none could be started.
bool openWithDesktop(const QString& path);

// A disk that fills up, for the files written whole (platform/SafeFile.h): room is
// how many more bytes it takes, -1 for as many as the real disk takes; a write beyond
// it fails part-way as on a full disk. With syncFails the flush to disk at the end of
// a file fails instead (as a network share may report it only then).
struct DiskFault {
    qint64 room = -1;
    bool syncFails = false;
};
// How many of count bytes the disk takes now; the room shrinks by them.
qint64 takeDiskRoom(qint64 count);
bool diskSyncFails();

// The clock: the current date and time, and a short pause used by the waits that
// poll it (so a wait for the next second sleeps instead of spinning).
QDateTime now();
QDate today();
// The same clock in milliseconds since 1970 UTC: cheap enough to read at every step
// of a long run (no look at the time zone).
qint64 nowMSecs();
void pause(int milliseconds);

// The busy cursor, shown while the program waits for something other than a person
// (a locked database). Each setBusy(true) is ended by a setBusy(false); they nest.
void setBusy(bool on);
class BusyCursor {
public:
    BusyCursor() { setBusy(true); }
    ~BusyCursor() { setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Replacements, installed by tests (an empty function restores the real one).
using MessageHandler = std::function<int(const MessageRequest&)>;
using ModalHandler = std::function<int(QDialog*)>;
using ModelessHandler = std::function<void(QWidget*)>;
using SaveFileHandler = std::function<QString(const QString& title, const QString& dir,
                                              const QString& fileName, const QString& filter)>;
using FolderHandler = std::function<QString(const QString& title, const QString& startDir)>;
using OpenHandler = std::function<bool(const QString& path)>;
using NowHandler = std::function<QDateTime()>;
using PauseHandler = std::function<void(int)>;
using BusyHandler = std::function<void(bool on)>;

void setMessageHandler(MessageHandler handler);
void setModalHandler(ModalHandler handler);
void setModelessHandler(ModelessHandler handler);
void setSaveFileHandler(SaveFileHandler handler);
void setFolderHandler(FolderHandler handler);
void setOpenHandler(OpenHandler handler);
void setClock(NowHandler now, PauseHandler pause);
void setBusyHandler(BusyHandler handler);
void setDiskFault(const DiskFault& fault);
// Takes away every replacement; the real implementation stays.
void resetAll();

// The real implementation, installed once at start by the layer with the windows
// (installRealSeams in platform/RealSeams.h). A part left empty, or a program that
// installs none, answers without asking anybody: a message box as if closed without a
// button (the last button's answer), a modal window as rejected, a file or folder
// dialog as cancelled; a modeless window is not shown and the busy cursor not set.
struct Implementation {
    MessageHandler message = {};
    ModalHandler modal = {};
    ModelessHandler modeless = {};
    std::function<QString(QObject* parent, const QString& title, const QString& dir, const QString& fileName,
                          const QString& filter, bool askToReplace)>
        saveFile = {};
    std::function<QString(QObject* parent, const QString& title, const QString& startDir)> folder = {};
    // Opening a file where the desktop's own opener is not found.
    OpenHandler openFallback = {};
    BusyHandler busy = {};
};
void setImplementation(Implementation real);

}  // namespace seams

}  // namespace tolva
