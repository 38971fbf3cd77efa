#pragma once
// The road through every window an input form opens, as a user would take it: each
// window handed to the modal seam is shown and made ready (the form's sections
// ticked so that their buttons appear, a name search run so that its grids get their
// columns), then its entry and look-up buttons are clicked (in the other windows the
// look-up buttons, down to four windows deep), and it is closed as it stands. The
// caller looks at each window on the way.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "formkit/InputForm.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Seams.h"

class WindowRoad {
public:
    // Where a window is on the road: "Vx_P11001 > vx_Pril4 > FormSearchFL1".
    using Look = std::function<void(QDialog& window, const QString& where)>;
    Look opened;  // shown, before it is made ready
    Look ready;   // made ready, before its buttons are clicked
    Look done;    // the form itself, after the windows its buttons opened
    // Called before each button is clicked.
    std::function<void(tolva::vb::CommandButton&)> clicking;
    QString root;             // put before the first window's name
    bool searchOnce = false;  // the name search only the first time its window opens

    // Takes the modal seam: every window shown modally from now on goes down the road.
    void takeModalSeam() {
        tolva::seams::setModalHandler([this](QDialog* d) { return visit(d); });
    }

    // A button that opens a look-up: "Выбор >>", "Поиск...", "Ввод адреса", "&Поиск Физ. лиц".
    static bool opensLookup(const tolva::vb::CommandButton& b) {
        const QString c = b.Caption();
        return c.contains(QStringLiteral(">>")) || c.contains(QStringLiteral("...")) ||
               c == QStringLiteral("Ввод адреса") || c.contains(QStringLiteral("Поиск Физ"));
    }

private:
    void prepare(QDialog& d) {
        using namespace tolva;
        if (auto* f = dynamic_cast<InputForm*>(&d)) {
            for (vb::CheckBox* c : f->findChildren<vb::CheckBox*>())
                if (c->Visible() && c->isEnabled() && c->Value() == 0) c->setValue(1);
        }
        if (d.objectName() == QLatin1String("FormAdrSearch_new") && !(searchOnce && searched_)) {
            searched_ = true;
            auto* text = d.findChild<vb::TextBox*>();
            auto* form = dynamic_cast<vb::Form*>(&d);
            auto* substring = dynamic_cast<vb::OptionButton*>(form->findControl(QStringLiteral("Option1"), 1));
            auto* search = dynamic_cast<vb::CommandButton*>(form->findControl(QStringLiteral("Command2")));
            if (text && substring && search) {
                substring->setValue(true);
                text->setText(QStringLiteral("о"));
                search->click();
            }
        }
    }

    int visit(QDialog* d) {
        using namespace tolva;
        ++depth_;
        d->setResult(QDialog::Rejected);
        d->show();
        const QString where = path_.isEmpty() ? root + d->objectName() : path_ + QStringLiteral(" > ") + d->objectName();
        if (opened) opened(*d, where);
        prepare(*d);
        if (ready) ready(*d, where);
        const QString outer = path_;
        path_ = where;
        std::vector<vb::CommandButton*> next;
        if (auto* f = dynamic_cast<InputForm*>(d)) {
            const auto* entries = f->arrayByName(QString::fromUtf8(f->design().entryArray));
            for (const EntryButton& e : f->design().entryButtons) {
                // A sheet of a declared count opens with a count declared.
                if (e.maxBox >= 0 && f->Text1.exists(e.maxBox) && f->Text1(e.maxBox).Text().trimmed().isEmpty())
                    f->Text1(e.maxBox).setText(QStringLiteral("2"));
                if (auto* b = entries ? dynamic_cast<vb::CommandButton*>(entries->item(e.button)) : nullptr)
                    next.push_back(b);
            }
            const auto* lookups = f->arrayByName(QString::fromUtf8(f->design().lookupArray));
            for (const LookupButton& l : f->design().lookupButtons)
                if (auto* b = lookups ? dynamic_cast<vb::CommandButton*>(lookups->item(l.button)) : nullptr)
                    next.push_back(b);
        } else if (depth_ <= 4) {
            for (auto* b : d->findChildren<vb::CommandButton*>())
                if (opensLookup(*b)) next.push_back(b);
        }
        for (vb::CommandButton* b : next)
            if (b->Visible() && b->isEnabled() && d->isVisible()) {
                if (clicking) clicking(*b);
                b->click();
            }
        if (depth_ == 1 && done) done(*d, where);
        path_ = outer;
        d->hide();
        --depth_;
        return QDialog::Rejected;
    }

    int depth_ = 0;
    bool searched_ = false;
    QString path_;
};
