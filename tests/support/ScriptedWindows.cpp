// The windows' part of the scripted answers: a modal window is shown without
// blocking and handed to its script; a modeless one is noted and shown.
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/ScriptedUi.h"

using namespace tolva;

void ScriptedUi::scriptWindows() {
    seams::setModalHandler([this](QDialog* dlg) {
        ++modalCount;
        if (modals_.empty()) {
            ADD_FAILURE() << "unscripted modal window: " << dlg->windowTitle().toStdString();
            return static_cast<int>(QDialog::Rejected);
        }
        auto script = std::move(modals_.front());
        modals_.pop_front();
        dlg->setResult(QDialog::Rejected);
        dlg->show();
        script(dlg);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "modal window left open: " << dlg->windowTitle().toStdString();
            dlg->hide();
        }
        return dlg->result();
    });
    seams::setModelessHandler([this](QWidget* w) {
        modeless.push_back(w);
        w->show();
    });
}
