#pragma once
// Test doubles for the seams: answers message boxes, scripts modal windows and the
// file dialogs, records what was opened, and runs a clock that moves only when the
// program pauses or the test moves it. Everything but the windows needs no widgets,
// so the tests of the layers without them (data, print, export) use it as it is; the
// windows are scripted by support/ScriptedWindows.cpp, which the test main of the
// window layers switches on (TOLVA_TEST_WINDOWS).
#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/Seams.h"

#if defined(TOLVA_TEST_WINDOWS)
#include <QDialog>
#else
class QDialog;
class QWidget;
#endif

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Message boxes: the next box gets this answer (tolva::seams::vbYes, vbNo, vbOK, vbCancel).
    // A box with no queued answer is answered OK; a question with none fails the test.
    void answer(int code) { answers_.push_back(code); }
    std::vector<tolva::seams::MessageRequest> messages;
    // The texts of the boxes shown so far, in order.
    std::vector<QString> texts() const;
    bool shown(const QString& text) const;

    // Modal windows: the next window shown modally is shown (non-blocking) and handed
    // to the script, which acts as the user would and must close it. A window with no
    // queued script fails the test and is not shown; so does any window in a test
    // program without windows.
    void onModal(std::function<void(QDialog*)> script) { modals_.push_back(std::move(script)); }
    int modalCount = 0;
    std::vector<QWidget*> modeless;

    // File dialogs.
    void nextSaveFile(const QString& path) { saveFiles_.push_back(path); }
    void nextFolder(const QString& path) { folders_.push_back(path); }
    std::vector<QString> opened;  // paths given to openWithDesktop
    bool openResult = true;

    // The clock.
    QDateTime clock{QDate(2026, 12, 21), QTime(10, 0, 0)};
    int pauseCount = 0;
    int pauseStepMs = 250;  // how far one pause moves the clock
    void advance(int ms) { clock = clock.addMSecs(ms); }

    // The busy cursor: how many are set now, how many were ever set, and how many
    // pauses the program made and boxes it showed while one was set.
    int busy = 0;
    int busyCount = 0;
    int busyPauses = 0;
    int busyMessages = 0;

    bool allAnswersUsed() const { return answers_.empty() && modals_.empty(); }

    // Scripts the modal and modeless windows (support/ScriptedWindows.cpp). The test
    // main of the window layers sets windowScripts to it; every ScriptedUi made after
    // that scripts windows.
    void scriptWindows();
    static inline void (ScriptedUi::*windowScripts)() = nullptr;

private:
    std::deque<int> answers_;
    std::deque<std::function<void(QDialog*)>> modals_;
    std::deque<QString> saveFiles_;
    std::deque<QString> folders_;
};
