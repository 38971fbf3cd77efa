// The scripted answers without the windows: boxes, file dialogs, the opener, the
// clock and the busy cursor.
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace tolva;

ScriptedUi::ScriptedUi() {
    seams::setMessageHandler([this](const seams::MessageRequest& r) {
        messages.push_back(r);
        if (busy > 0) ++busyMessages;
        if (!answers_.empty()) {
            int a = answers_.front();
            answers_.pop_front();
            return a;
        }
        if (r.buttons == seams::Buttons::YesNo) {
            ADD_FAILURE() << "unanswered question: " << r.title.toStdString() << " / "
                          << r.text.toStdString();
            return seams::vbNo;
        }
        return seams::vbOK;
    });
    // Without widgets no window can be scripted; with them, the windows' part replaces these.
    seams::setModalHandler([this](QDialog*) {
        ++modalCount;
        ADD_FAILURE() << "modal window in a test without windows";
        return 0;  // QDialog::Rejected
    });
    seams::setModelessHandler([this](QWidget* w) {
        modeless.push_back(w);
        ADD_FAILURE() << "modeless window in a test without windows";
    });
    seams::setSaveFileHandler([this](const QString&, const QString&, const QString&, const QString&) {
        if (saveFiles_.empty()) return QString();
        QString p = saveFiles_.front();
        saveFiles_.pop_front();
        return p;
    });
    seams::setFolderHandler([this](const QString&, const QString&) {
        if (folders_.empty()) return QString();
        QString p = folders_.front();
        folders_.pop_front();
        return p;
    });
    seams::setOpenHandler([this](const QString& path) {
        opened.push_back(path);
        return openResult;
    });
    seams::setClock([this] { return clock; },
                    [this](int) {
                        ++pauseCount;
                        if (busy > 0) ++busyPauses;
                        clock = clock.addMSecs(pauseStepMs);
                    });
    seams::setBusyHandler([this](bool on) {
        if (on) {
            ++busy;
            ++busyCount;
        } else {
            if (busy == 0) ADD_FAILURE() << "busy cursor restored that was never set";
            --busy;
        }
    });
    if (windowScripts) (this->*windowScripts)();
}

ScriptedUi::~ScriptedUi() { seams::resetAll(); }

std::vector<QString> ScriptedUi::texts() const {
    std::vector<QString> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

bool ScriptedUi::shown(const QString& text) const {
    for (const auto& m : messages)
        if (m.text == text) return true;
    return false;
}
