/*
 * Lets the user pick a region and then one of its registering authorities in force on a given
 * date, and copies the choice into the caller's boxes. GetRegOrg drives it: the id from the caller
 * goes into Vxod, Preselect chooses the matching items, the window runs modally, and Vixod is read
 * back only when result_ is set. Choosing a region refills the second list; choosing an authority
 * stores its name and id in Vixod, and Confirm adds the code. busy_ keeps list changes made by the
 * code from starting another load.
 */
#include "lookups/AuthorityPicker.h"

#include <QApplication>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "data/ProgramLog.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kWidth = 7860;
constexpr int kHeight = 2340;

// The names here must match those registered in the constructor. The right edges line up at 7695
// (120 + 7575 for the lists, 6195 + 1500 for Command2), so a change of width touches several
// entries.
const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 120, .width = 7575, .height = 255,
     .caption = "Регион :"},
    {.kind = Kind::ComboBox, .name = "Combo1", .left = 120, .top = 390, .width = 7575, .height = 315,
     .tabIndex = 0, .style = 0},
    {.kind = Kind::Label, .name = "Label2", .left = 120, .top = 840, .width = 7575, .height = 255,
     .caption = "Регистрирующий орган :"},
    {.kind = Kind::ComboBox, .name = "Combo2", .left = 120, .top = 1110, .width = 7575, .height = 315,
     .tabIndex = 1, .style = 0},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 4500, .top = 1740, .width = 1500, .height = 435,
     .caption = "OK", .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 6195, .top = 1740, .width = 1500, .height = 435,
     .caption = "Отмена", .tabIndex = 3},
    {.kind = Kind::TextBox, .name = "Vxod", .left = 120, .top = 1740, .width = 1000, .height = 285,
     .visible = false},
    {.kind = Kind::TextBox, .name = "Vixod", .index = AuthorityPicker::kName, .left = 1200, .top = 1740, .width = 1000,
     .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Vixod", .index = AuthorityPicker::kId, .left = 2280, .top = 1740, .width = 1000,
     .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Vixod", .index = AuthorityPicker::kCode, .left = 3360, .top = 1740, .width = 1000,
     .height = 285, .visible = false},
};

// The name shown and handed back: the short name, else the full name.
const QString kShownName = QStringLiteral("COALESCE(NULLIF(NAIMK, ''), NAIM)");

// Marks a stretch in which regionChosen and Confirm do nothing. The destructor sets false rather
// than the earlier value, so two of these must not be nested: the inner one would end the outer
// one's protection.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Registers the controls, builds them, connects the events and lists the regions. The order
// matters: the member pointers start as null and are used only after build.
AuthorityPicker::AuthorityPicker(QDate date, QWidget* parent) : vb::Form(parent), date_(date) {
    setName(QStringLiteral("FormSPRO_new"));
    setCaption(QStringLiteral("Выбор регистрирующего органа"));
    setToolWindow(true);
    setClientSize(kWidth, kHeight);
    registerSingle("Label1", Label1);
    registerSingle("Label2", Label2);
    registerSingle("Combo1", Combo1);
    registerSingle("Combo2", Combo2);
    registerSingle("Command1", Command1);
    registerSingle("Command2", Command2);
    registerSingle("Vxod", Vxod);
    registerArray(Vixod);
    build(kDesign);
    // Has to be settled before any list is filled, because fillList binds this date as text and an
    // invalid QDate formats to an empty string.
    if (!date_.isValid()) date_ = seams::today();

    // Click and Change share one handler per list. Both handlers return at once when ListIndex is
    // below 0, so typed text that matches no item loads and stores nothing.
    for (const char* event : {"Click", "Change"}) {
        const QString e = QString::fromLatin1(event);
        const auto signal = e == QLatin1String("Click") ? &vb::ComboBox::Click : &vb::ComboBox::Change;
        vb::guardConnect(Combo1, signal, this, QStringLiteral("Combo1_") + e, [this] { regionChosen(); });
        vb::guardConnect(Combo2, signal, this, QStringLiteral("Combo2_") + e, [this] { authorityChosen(); });
    }
    for (vb::ComboBox* combo : {Combo1, Combo2})
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    vb::guardConnect(Command1, &vb::CommandButton::Click, this, QStringLiteral("Command1_Click"),
                     [this] { Confirm(); });
    vb::guardConnect(Command2, &vb::CommandButton::Click, this, QStringLiteral("Command2_Click"), [this] {
        result_ = false;
        hide();
    });
    setCancelButton(Command2);

    // Loading: the regions by name, the item data the region code.
    BusyFlag busy(busy_);
    result_ = false;
    FillCombo(*Combo1,
              QStringLiteral("SELECT NAME AS Name, code1 AS ID FROM rg WHERE IDR <> 0 ORDER BY NAME COLLATE RU"),
              QString(), 0, QString());
}

// The period is half open: an authority with DtEnd 2012-01-01 is still listed for 2011-12-31 but
// not for 2012-01-01. The date is therefore bound twice. Rows are sorted by the full name even
// where the short one is shown.
void AuthorityPicker::fillList(long regionCode) {
    FillCombo(*Combo2,
              QStringLiteral("SELECT ") + kShownName +
                  QStringLiteral(" AS Name, IdSPRO AS ID FROM SPRO1 WHERE Reg = ? AND DtStart <= ? AND DtEnd > ?"
                                 " ORDER BY NAIM COLLATE RU"),
              QString(), 0, QString(),
              {qlonglong(regionCode), date_.toString(Qt::ISODate), date_.toString(Qt::ISODate)});
}

// Reloads the second list for the region now chosen; without one, the list stays as it is. The
// inner block ends the busy state before the list is enabled again.
void AuthorityPicker::LoadAuthorities() {
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    {
        BusyFlag busy(busy_);
        Combo2->setEnabled(false);
        fillList(Combo1->ItemData(i));
    }
    Combo2->setEnabled(true);
}

void AuthorityPicker::regionChosen() {
    if (busy_ || Combo1->ListIndex() < 0) return;
    LoadAuthorities();
}

// Unlike regionChosen this does not test busy_: Preselect holds the flag while it chooses the
// authority and relies on this handler to store the name and id.
void AuthorityPicker::authorityChosen() {
    const int i = Combo2->ListIndex();
    if (i < 0) return;
    Vixod(kName).setText(Combo2->Text());
    Vixod(kId).setText(QString::number(Combo2->ItemData(i)));
}

// Looks the id up without regard to the date, while the list filled later does apply it. An
// authority no longer in force thus gets its region chosen but no item of its own, and Confirm
// then refuses until the user picks one.
void AuthorityPicker::Preselect() {
    const QString handed = Vxod->Text();
    if (handed.isEmpty()) return;
    BusyFlag busy(busy_);
    Vixod(kId).setText(handed);
    RsHandle rs;
    bool found = false;
    long region = 0;
    if (OpenRs(rs, QStringLiteral("SELECT ") + kShownName +
                       QStringLiteral(" AS shown, KOD, Reg FROM SPRO1 WHERE IdSPRO = ?"),
               {qlonglong(Val(handed))})) {
        if (!rs->atEOF()) {
            found = true;
            Vixod(kName).setText(FieldText(rs, QStringLiteral("shown"), QString()));
            Vixod(kCode).setText(FieldText(rs, QStringLiteral("KOD"), QString()));
            region = FieldLong(rs, QStringLiteral("Reg"), 0);
        }
    }
    CloseRs(rs);
    if (!found) return;
    // The authority's own region, and the authority only where the list holds it:
    // nothing is put in place of an authority not in force on the date.
    int regionItem = -1;
    // The item data of a region is its code1, which is what SPRO1.Reg is compared with here.
    for (int k = 0; k < Combo1->ListCount(); ++k)
        if (Combo1->ItemData(k) == region) {
            regionItem = k;
            break;
        }
    if (regionItem < 0) return;
    Combo1->setListIndex(regionItem);
    // The Click of the region list is ignored while busy_ is set, so the list is filled here
    // directly. LoadAuthorities would clear busy_ on its way out.
    fillList(region);
    for (int k = 0; k < Combo2->ListCount(); ++k)
        if (Combo2->ItemData(k) == static_cast<long>(Val(handed))) {
            Combo2->setListIndex(k);  // its Click takes the choice
            break;
        }
}

void AuthorityPicker::Confirm() {
    if (busy_) return;
    if (Combo2->ListIndex() < 0) {
        ShowPlain(QStringLiteral("Не выбран регистрирующий орган!"));
        return;
    }
    // The code as stored; a missing code is no code, not a blank.
    QString code;
    // Read again by the chosen id, since authorityChosen stores no code: the one Preselect stored
    // may belong to an authority the user has since replaced.
    RsHandle rs;
    if (OpenRs(rs, QStringLiteral("SELECT KOD FROM SPRO1 WHERE IdSPRO = ?"), {qlonglong(Val(Vixod(kId).Text()))})) {
        if (!rs->atEOF()) code = FieldText(rs, QStringLiteral("KOD"), QString());
    }
    CloseRs(rs);
    Vixod(kCode).setText(code);
    // Set before hiding, because GetRegOrg decides by this flag once the modal run is over.
    result_ = true;
    hide();
}

void AuthorityPicker::GetRegOrg(vb::ControlArray<vb::TextBox>& Txt, const QString& NazIdKod, QDate DtAct) {
    const QStringList positions = NazIdKod.split(QLatin1Char('|'));
    // With "7|8|*" the name goes to Txt(7), the id to Txt(8) and the code nowhere. A position left
    // off the end reads as empty and counts as no box too.
    const auto boxAt = [&](int k) -> vb::TextBox* {
        const QString p = positions.value(k).trimmed();
        if (p.isEmpty() || p == QLatin1String("*")) return nullptr;
        return &Txt(static_cast<int>(Val(p)));
    };
    vb::TextBox* idBox = boxAt(kId);
    QWidget* owner = idBox ? idBox->window() : QApplication::activeWindow();
    AuthorityPicker picker(DtAct, owner);
    if (idBox) picker.Vxod->setText(idBox->Text());
    // Needs Vxod filled first; with an empty id it returns at once and only the regions are
    // listed.
    picker.Preselect();
    seams::runModal(&picker);
    if (!picker.result_) return;
    for (int k = 0; k < kReturned; ++k)
        if (vb::TextBox* box = boxAt(k)) box->setText(picker.Vixod(k).Text());
}

}  // namespace tolva
