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
#include "formkit/DetailDialog.h"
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
    short maxPr = 5;
    short vidForm = 1;
    short hideHist = 0;
    // What the user does in the window once it is shown (for a modal one, through the
    // modal seam).
    std::function<void(QDialog*)> act;
};

// The about box, opened from the main window's menu; the program deletes it once
// it has closed.
void OpenAbout(Caller& c) {
    MainWindow main;
    main.show();
    main.mnuAbout->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<AboutDialog*>(w)) c.act(about);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window of the program: how the program opens it (for a document of kind), and
// the ways it can be closed.
struct WindowRow {
    const char* name;
    long kind;
    std::function<void(Caller&)> open;
    std::vector<Closing> ways;
    bool modal = true;
    long entered = 0;  // a sheet's kind that has one row already (an empty sheet opens adding one)
};

void OpenPersons(Caller& c) { PersonsSheet::Start(PersonsSheet::kFounders, &c.Txt(0), c.butt, c.maxPr); }
void OpenEntities(Caller& c) { EntitiesSheet::Start(c.hideHist, &c.Txt(0), c.butt, c.maxPr, 0); }

// Every window of the program, as the program opens it, with its ways of closing.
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
        {"ErrorListDialog", 100001,
         [](Caller&) {
             ClearErrors();
             AddError(QStringLiteral("Раздел 1"));
             ShowErrors(false);
         },
         {button("Command1"), closeBox()}},
        // The sheets and dialogs, as the input forms start them.
        {"DocumentsSheet", 100001, [](Caller& c) { DocumentsSheet::Start(&c.Txt(0), c.maxPr, c.butt); },
         {closeBox()}},
        {"DocumentsSheetListing", 100001, [](Caller& c) { DocumentsSheet::Start(&c.Txt(0), c.maxPr, c.butt); },
         {button("Command4"), closeBox()}, true, DocumentsSheet::kKind},
        {"ActivitiesSheet", 100001, [](Caller& c) { ActivitiesSheet::Start(&c.Txt(0), c.maxPr, c.butt); },
         {button("Command4"), closeBox()}},
        {"BranchesSheet", 100001, [](Caller& c) { BranchesSheet::Start(0, &c.Txt(0), c.butt, c.maxPr); },
         {button("Command4"), closeBox()}},
        {"PersonsSheet", 100001, OpenPersons, {closeBox()}},
        {"PersonsSheetListing", 100001, OpenPersons, {button("Command4"), closeBox()}, true,
         PersonsSheet::KindOfMode(PersonsSheet::kFounders)},
        {"EntitiesSheet", 100001, OpenEntities, {closeBox()}},
        {"EntitiesSheetListing", 100001, OpenEntities, {button("Command4"), closeBox()}, true,
         EntitiesSheet::KindOfMode(0)},
        {"CapitalDialog", 100001, [](Caller& c) { CapitalDialog::Start(c.butt); },
         {button("Exit", -1, {seams::vbYes}), closeBox({seams::vbYes})}},
        {"EarlierRegistrationDialog", 100001, [](Caller& c) { EarlierRegistrationDialog::Start(c.butt); },
         {button("Exit", -1, {seams::vbYes}), button("Command2", DetailDialog::kSave), closeBox({seams::vbYes})}},
        {"FarmHeadsDialog", 100062, [](Caller& c) { FarmHeadsDialog::Start(c.butt); },
         {button("Exit", -1, {seams::vbYes}), closeBox({seams::vbYes})}},
        {"LocationDialog", 100001, [](Caller& c) { LocationDialog::Start(c.vidForm, c.butt, true); },
         {button("Exit", -1, {seams::vbYes}), button("Command2", DetailDialog::kSave), closeBox({seams::vbYes})}},
        {"NamesDialog", 100007, [](Caller& c) { NamesDialog::Start(c.vidForm, c.butt); },
         {button("Exit", -1, {seams::vbYes}), closeBox({seams::vbYes})}},
        {"RegisterHolderDialog", 100001, [](Caller& c) { RegisterHolderDialog::Start(c.butt); },
         {button("Exit", -1, {seams::vbYes}), button("Command2", DetailDialog::kSave), closeBox({seams::vbYes})}},
        // The input forms.
        {"CreationForm", 100001, [](Caller&) { CreationForm::Run(); }, {button("Exit"), closeBox()}},
        {"ChangeForm", 100007, [](Caller&) { ChangeForm::Run(); }, {button("Exit"), closeBox()}},
        {"LiquidationForm", 100010, [](Caller&) { LiquidationForm::Run(); }, {button("Exit"), closeBox()}},
        {"CessationForm", 100011, [](Caller&) { CessationForm::Run(); }, {button("Exit"), closeBox()}},
        {"FarmHouseholdForm", 100062, [](Caller&) { FarmHouseholdForm::Run(); }, {button("exit"), closeBox()}},
        {"CourtLiquidationForm", 101010, [](Caller&) { CourtLiquidationForm::Run(); },
         {button("Exit"), closeBox()}},
        {"AssociationForm", 200001, [](Caller&) { AssociationForm::Run(); }, {button("Exit"), closeBox()}},
        {"AssociationChangeForm", 200007, [](Caller&) { AssociationChangeForm::Run(); },
         {button("exit"), closeBox()}},
        {"InvalidRecordsForm", 701101, [](Caller&) { InvalidRecordsForm::Run(); }, {button("exit"), closeBox()}},
        // The shell's windows.
        {"SettingsDialog", 100001, [](Caller& c) { SettingsDialog::ShowConfig(&c.host); },
         {button("CommandCancel"), escape(), closeBox()}},
        {"CatalogueWindow", 100001, [](Caller& c) { ShowKatalog(&c.host); },
         {button("Command2", CatalogueWindow::kExit), closeBox()}},
        {"AboutDialog", 100001, OpenAbout, {button("Command12"), escape(), closeBox()}, false},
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

    // The control that holds the focus when the window is closed: the closing button
    // as the user's click leaves it, or, for Esc, the close box and a button that
    // takes no focus, the focus-th of the window's focusable controls.
    static QWidget* focusTarget(QDialog* d, const Closing& how, size_t focus) {
        if (how.way == Way::Button) {
            auto* f = dynamic_cast<vb::Form*>(d);
            vb::Control* b = f ? f->findControl(QString::fromLatin1(how.button), how.index) : nullptr;
            if (b && b->widget()->focusPolicy() != Qt::NoFocus) return focus == 0 ? b->widget() : nullptr;
        }
        giveFocus(d, d);
        const auto targets = focusTargets(d);
        return focus < targets.size() ? targets[focus]->widget() : nullptr;
    }

    // Gives the control the keyboard focus as a user's click or Tab would.
    static void giveFocus(QWidget* window, QWidget* target) {
        window->activateWindow();
        QApplication::processEvents();
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Closes the window the way given, then leaves the focus on the control, where X11
    // can leave it: the toolkit takes the focus from a closing window only when it counts
    // that window as the active one, and after a nested dialog it may count none while
    // the window system still hands the window the keys. The offscreen platform always
    // takes it away, so it is put back, as the window system leaves it.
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
        const long id = newDocument(row.kind);
        if (row.entered) enterCounted(id, row.entered);
        Caller caller;
        QPointer<QWidget> window;
        bool found = true;
        caller.act = [&](QDialog* d) {
            window = d;
            QWidget* target = focusTarget(d, how, focus);
            if (!target) {
                found = false;
                d->hide();
                return;
            }
            giveFocus(d, target);
            ASSERT_TRUE(QApplication::focusWidget() == target || target->isAncestorOf(QApplication::focusWidget()))
                << "no focus on " << target->metaObject()->className();
            close(d, QApplication::focusWidget(), how);
        };
        if (row.modal) ui.onModal(caller.act);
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
void PrintTo(const Case& c, std::ostream* os) { *os << c.row->name; }

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const WindowRow& r : Windows())
        for (const Closing& c : r.ways) out.push_back({&r, c});
    return out;
}

class EveryWindow : public WindowClosing, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryWindow, ClosesWithAControlFocused) {
    const Case& c = GetParam();
    // The focus on the closing button itself, or on each kind of control the window has.
    for (size_t focus = 0; focus < 20; ++focus)
        if (!run(*c.row, c.how, focus)) {
            EXPECT_GT(focus, 0u) << "nothing to focus";
            break;
        }
}

std::string WayName(const Closing& c) {
    switch (c.way) {
        case Way::Button: return std::string(c.button) + (c.index >= 0 ? "_" + std::to_string(c.index) : std::string());
        case Way::Escape: return "Esc";
        case Way::CloseBox: return "CloseBox";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.row->name) + "_" + WayName(i.param.how);
                         });

// The main window closed while the about box is open, with the focus on its button:
// the about box goes with the main window.
TEST_F(WindowClosing, TheMainWindowClosedWithTheAboutBoxFocusedTakesItAlong) {
    for (bool byMenu : {true, false}) {
        QPointer<QWidget> about;
        {
            MainWindow main;
            main.show();
            main.mnuAbout->trigger();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<AboutDialog*>(w)) about = w;
            ASSERT_FALSE(about.isNull());
            auto* button = static_cast<vb::Form*>(about.data())->findControl(QStringLiteral("Command12"));
            giveFocus(about, button->widget());
            ASSERT_EQ(QApplication::focusWidget(), button->widget());
            if (byMenu) {
                main.mnuExit->trigger();
            } else {
                QCloseEvent e;
                QCoreApplication::sendEvent(main.windowHandle(), &e);
            }
            EXPECT_TRUE(main.isHidden());
            EXPECT_FALSE(about->isHidden());
        }
        EXPECT_TRUE(about.isNull());
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
    for (const QString& t : ui.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Ошибка"))) << t.toStdString();
}

// The road on which it was found: the creation form, "2. Адрес (место нахождения)" → "Ввести",
// "Ввод адреса", "Поиск...", "Выход", then "Отмена" on the address picker.
TEST_F(WindowClosing, TheAddressPickerClosedAfterItsSearchLeavesTheFormOpen) {
    newDocument(100001);
    QPointer<QWidget> picker;
    bool formOpenAfter = false;
    ui.onModal([&](QDialog* d) {
        auto& form = *dynamic_cast<CreationForm*>(d);
        vb::TextBox& typed = form.Text1(form.Text1.LBound());
        typed.setText(QStringLiteral("Ромашка"));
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
        EXPECT_EQ(typed.Text(), QStringLiteral("Ромашка"));
        form.Unload();
    });
    CreationForm::Run();
    EXPECT_TRUE(formOpenAfter);
    for (const QString& t : ui.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Ошибка"))) << t.toStdString();
}

}  // namespace
