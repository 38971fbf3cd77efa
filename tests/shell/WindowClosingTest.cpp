// Closing a window never ends the program, whichever way it is closed and whatever
// control holds the keyboard focus: every window is opened as the program opens it,
// one of its controls is given the focus, and the window is closed by one of its
// closing buttons, by Esc where it has a cancel button, or by its close box. The
// program then destroys it as it always does; the window must be gone, no failure
// reported, and the window that opened it still there.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <set>

#include "formkit/CheckRun.h"
#include "forms/AssociationChangeForm.h"
#include "forms/AssociationForm.h"
#include "forms/CessationForm.h"
#include "forms/ChangeForm.h"
#include "forms/CourtLiquidationForm.h"
#include "forms/CreationForm.h"
#include "forms/FarmHouseholdForm.h"
#include "forms/FormFixture.h"
#include "forms/InvalidRecordsForm.h"
#include "forms/LiquidationForm.h"
#include "lookups/AddressNameSearch.h"
#include "lookups/AddressPicker.h"
#include "lookups/AuthorityPicker.h"
#include "lookups/PersonSearch.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/BranchesSheet.h"
#include "sheets/CapitalDialog.h"
#include "sheets/DocumentsSheet.h"
#include "sheets/EarlierRegistrationDialog.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/FarmHeadsDialog.h"
#include "sheets/LocationDialog.h"
#include "sheets/NamesDialog.h"
#include "sheets/PersonsSheet.h"
#include "sheets/RegisterHolderDialog.h"
#include "shell/AboutDialog.h"
#include "shell/CatalogueWindow.h"
#include "shell/MainWindow.h"
#include "shell/SettingsDialog.h"

// The toolkit's own setter of the keyboard focus (exported for its platform plugins).
void setApplicationFocus(QWidget* widget, Qt::FocusReason reason) __asm__(
    "_ZN19QApplicationPrivate14setFocusWidgetEP7QWidgetN2Qt11FocusReasonE");

using namespace tolva;
using formtest::FormFixture;

namespace {

enum class Way { Button, Escape, CloseBox };

// One way of closing a window: its closing button (by name and index), Esc, or the
// close box; with the answers to the questions the closing asks.
struct Closing {
    Way way = Way::CloseBox;
    const char* button = "";
    int index = -1;
    std::vector<int> answers;
};

Closing button(const char* name, int index = -1, std::vector<int> answers = {}) {
    return {Way::Button, name, index, std::move(answers)};
}
Closing escape(std::vector<int> answers = {}) { return {Way::Escape, "", -1, std::move(answers)}; }
Closing closeBox(std::vector<int> answers = {}) { return {Way::CloseBox, "", -1, std::move(answers)}; }

// What the windows are opened from: the caller's boxes and button.
struct Caller {
    Caller() {
        for (int i = 0; i < 30; ++i) Txt.add(i, new vb::TextBox(&host));
        butt = new vb::CommandButton(&host);
        host.show();
    }
    QWidget host;
    vb::ControlArray<vb::TextBox> Txt{"Text1"};
    vb::CommandButton* butt = nullptr;
    short maxPr = 0;
    short vidForm = 1;
    short hideHist = 0;
};

// A window of the program: how the program opens it (for a document of kind), and
// the ways it can be closed.
struct WindowRow {
    const char* name;
    long kind;
    std::function<void(Caller&)> open;
    std::vector<Closing> ways;
};

// A lookup's caller holds the ids it hands in; the name search its ten boxes.
const std::vector<WindowRow>& Windows() {
    static const std::vector<WindowRow> rows = {
        {"AddressPicker", 100001,
         [](Caller& c) { AddressPicker::GetAdres(c.Txt, QStringLiteral("13|-|22"), false, &c.Txt(12)); },
         {button("Command1"), button("Command2"), closeBox()}},
        {"AddressNameSearch", 100001,
         [](Caller& c) {
             AddressNameSearch::StartSearch(c.Txt, QStringLiteral("0|-|4"), c.Txt, QStringLiteral("5|-|9"));
         },
         {button("Command1"), escape(), closeBox()}},
        {"AuthorityPicker", 100001,
         [](Caller& c) { AuthorityPicker::GetRegOrg(c.Txt, QStringLiteral("0|1|2"), QDate()); },
         {button("Command2"), escape(), closeBox()}},
        {"PersonSearch", 100001,
         [](Caller& c) { PersonSearch::SearchFL(c.Txt, QStringLiteral("0|-|5"), QString(), QString()); },
         {closeBox()}},
    };
    return rows;
}

class WindowClosing : public FormFixture {
protected:
    WindowClosing() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    // The focusable controls of a shown window, one of each kind, in tab order.
    static std::vector<vb::Control*> focusTargets(QWidget* window) {
        std::vector<vb::Control*> out;
        std::set<QString> kinds;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            vb::Control* c = nullptr;
            for (QWidget* p = w; p && p != window && !c; p = p->parentWidget()) c = dynamic_cast<vb::Control*>(p);
            if (!c || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
            if (kinds.insert(c->typeName()).second) out.push_back(c);
        }
        return out;
    }

    // Gives the control the keyboard focus as a user's click or Tab would.
    static void giveFocus(QWidget* window, QWidget* target) {
        window->activateWindow();
        QApplication::processEvents();
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Closes the window the way given. The focus is then where the X11 window system
    // leaves it, on the control, until it reports the window's deactivation, which may
    // come after the program has destroyed the window (it does after a nested dialog);
    // the offscreen platform takes the focus away at once, so it is put back.
    void close(QWidget* window, QWidget* focused, const Closing& how) {
        for (int a : how.answers) ui.answer(a);
        switch (how.way) {
            case Way::Button: {
                auto* form = dynamic_cast<vb::Form*>(window);
                ASSERT_NE(form, nullptr);
                auto* b = dynamic_cast<vb::CommandButton*>(form->findControl(QString::fromLatin1(how.button), how.index));
                ASSERT_NE(b, nullptr) << how.button;
                b->click();
                break;
            }
            case Way::Escape: {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
                if (QApplication::focusWidget()) QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
                break;
            }
            case Way::CloseBox: {
                QCloseEvent e;
                QCoreApplication::sendEvent(window->windowHandle(), &e);
                break;
            }
        }
        EXPECT_TRUE(window->isHidden()) << "the window stayed open";
        if (window->isHidden() && QApplication::focusWidget() != focused)
            setApplicationFocus(focused, Qt::ActiveWindowFocusReason);
    }

    // Opens the row's window, focuses its focus-th target (the button itself for a
    // button), closes it; false when the window has no such target.
    bool run(const WindowRow& row, const Closing& how, size_t focus) {
        newDocument(row.kind);
        Caller caller;
        QPointer<QWidget> window;
        bool found = true;
        ui.onModal([&](QDialog* d) {
            window = d;
            QWidget* target = nullptr;
            if (how.way == Way::Button) {
                auto* f = dynamic_cast<vb::Form*>(d);
                if (vb::Control* b = f ? f->findControl(QString::fromLatin1(how.button), how.index) : nullptr)
                    target = b->widget();
            } else {
                giveFocus(d, d);
                const auto targets = focusTargets(d);
                if (focus < targets.size()) target = targets[focus]->widget();
            }
            if (!target) {
                found = false;
                d->hide();
                return;
            }
            giveFocus(d, target);
            ASSERT_TRUE(QApplication::focusWidget() == target || target->isAncestorOf(QApplication::focusWidget()))
                << "no focus on " << target->metaObject()->className();
            close(d, QApplication::focusWidget(), how);
        });
        row.open(caller);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_TRUE(window.isNull()) << "the window was not destroyed";
        for (const QString& t : ui.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Ошибка"))) << t.toStdString();
        EXPECT_FALSE(caller.host.isHidden());
        return found;
    }
};

struct Case {
    const WindowRow* row;
    Closing how;
};

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const WindowRow& r : Windows())
        for (const Closing& c : r.ways) out.push_back({&r, c});
    return out;
}

class EveryWindow : public WindowClosing, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryWindow, ClosesWithAControlFocused) {
    const Case& c = GetParam();
    if (c.how.way == Way::Button) {
        run(*c.row, c.how, 0);
        return;
    }
    // Esc and the close box with the focus on each kind of control the window has.
    for (size_t focus = 0; focus < 20; ++focus)
        if (!run(*c.row, c.how, focus)) {
            EXPECT_GT(focus, 0u) << "nothing to focus";
            break;
        }
}

std::string WayName(const Closing& c) {
    switch (c.way) {
        case Way::Button: return std::string(c.button) + (c.index >= 0 ? std::to_string(c.index) : std::string());
        case Way::Escape: return "Esc";
        case Way::CloseBox: return "CloseBox";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.row->name) + "_" + WayName(i.param.how);
                         });

// The reported road: the creation form, "2. Адрес (место нахождения)" → "Ввести",
// "Ввод адреса", "Поиск...", "Выход", then "Отмена" on the address picker.
TEST_F(WindowClosing, TheAddressPickerClosedAfterItsSearchLeavesTheFormOpen) {
    newDocument(100001);
    QPointer<QWidget> picker;
    bool formOpenAfter = false;
    ui.onModal([&](QDialog* d) {
        auto& form = *dynamic_cast<CreationForm*>(d);
        ui.onModal([&](QDialog* location) {
            ui.onModal([&](QDialog* p) {
                picker = p;
                auto& pick = *static_cast<AddressPicker*>(p);
                ui.onModal([&](QDialog* search) {
                    auto* exit = dynamic_cast<vb::Form*>(search)->findControl(QStringLiteral("Command1"));
                    giveFocus(search, exit->widget());
                    close(search, exit->widget(), button("Command1"));
                });
                giveFocus(p, pick.Command3);
                pick.Command3->click();
                giveFocus(p, pick.Command2);
                close(p, pick.Command2, button("Command2"));
            });
            auto& loc = *static_cast<LocationDialog*>(location);
            giveFocus(location, &loc.Command1(LocationDialog::kAddress));
            loc.Command1(LocationDialog::kAddress).click();
            EXPECT_TRUE(picker.isNull()) << "the picker was not destroyed";
            EXPECT_FALSE(location->isHidden());
            ui.answer(seams::vbYes);  // "Выйти без сохранения?"
            location->close();
        });
        form.EntryButtons()(1).click();
        formOpenAfter = !form.isHidden();
        form.Unload();
    });
    CreationForm::Run();
    EXPECT_TRUE(formOpenAfter);
    for (const QString& t : ui.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Ошибка"))) << t.toStdString();
}

}  // namespace
