/*
 * Edits one row made of two codes and an amount, which the user sees as two option groups and
 * separate boxes for roubles and kopecks. A click on an option writes its tag into a hidden code
 * box, and each key release in an amount box joins both parts into the hidden kSumma box. The row
 * is mapped to these three hidden boxes. In the other direction, RefreshForm selects the options
 * from the codes and then splits the stored amount, and that order matters because selecting a
 * kind can change the roubles.
 */
#include "sheets/CapitalDialog.h"

#include <QScopedValueRollback>

#include "data/CurrentDocument.h"
#include "data/Kinds.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 14400;
constexpr int kH = sheetrows::kH;

constexpr int kRowHead = 480;
constexpr int kRowKind = 900;
constexpr int kRowChange = 1320;
constexpr int kRowAmount = 1740;
constexpr int kClientHeight = kRowAmount + kH + 300;

constexpr int kOptionsLeft = 2700;

using C = CapitalDialog;
using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, kClientWidth - 420, top); }

// Just the first button of each option group is placed here. The constructor's BuildOptions calls
// supply the others from their lists of captions and tags.
const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth, .accelerators = true}, {
    label(C::kHeading, 120, kRowHead, kClientWidth - 240,
          "Сведения об уставном капитале (складочном капитале, уставном фонде, паевых взносах)", true),

    label(C::kKindLabel, 120, kRowKind, kOptionsLeft - 240, "Вид капитала"),
    {.kind = Kind::OptionButton, .name = "Option1", .index = C::kCharterCapital, .left = kOptionsLeft, .top = kRowKind,
     .width = 2000, .height = kH, .tabIndex = 0},
    hidden(C::kKindCode, kRowKind),

    label(C::kChangeLabel, 120, kRowChange, kOptionsLeft - 240, "Вид изменения капитала"),
    {.kind = Kind::Frame, .name = "Frame1", .left = kOptionsLeft, .top = kRowChange, .width = kClientWidth - kOptionsLeft,
     .height = kH + 30, .borderStyle = 0},
    {.kind = Kind::OptionButton, .name = "Option2", .index = C::kIncrease, .top = 15, .width = 3000, .height = kH,
     .tabIndex = 1, .container = "Frame1"},
    // The kind of change's code box stands on the amount row, so that removing the
    // kind of change takes the band down to the amount row.
    hidden(C::kChangeCode, kRowAmount),

    label(C::kAmountLabel, 120, kRowAmount, 1500, "Составляет  "),
    {.kind = Kind::TextBox, .name = "Text1", .index = C::kRoubles, .left = 1680, .top = kRowAmount,
     .width = 3000, .height = kH, .maxLength = 20, .tabIndex = 2},
    label(C::kRoublesLabel, 4800, kRowAmount, 900, "рублей"),
    {.kind = Kind::TextBox, .name = "Text1", .index = C::kKopecks, .left = 5760, .top = kRowAmount,
     .width = 540, .height = kH, .maxLength = 2, .tabIndex = 3},
    label(C::kKopecksLabel, 6420, kRowAmount, 900, "копеек"),
    // Roubles, a point and kopecks: up to 23 characters.
    hidden(C::kSumma, kRowAmount),
});

}  // namespace

DialogDescription CapitalDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_Capital");
    d.table = QStringLiteral("VxodCapit");
    // The typed boxes 2 and 3 are not mapped. A change made to them in code reaches the row only
    // if JoinSumma runs afterwards.
    d.row = {.pairs = {{kKindCode, {"idVidKap"}},
                       {kChangeCode, {"idVidIzm"}},
                       {kSumma, {"Summa"}}},
             .positions = "0|1|4"};
    d.refreshOnActivate = true;
    d.digitsList = QStringLiteral("2|3");
    return d;
}

CapitalDialog::CapitalDialog(QWidget* parent) : DetailDialog(Description(), parent) {
    setCaption(QStringLiteral("Сведения об уставном капитале"));
    setClientSize(kClientWidth, kClientHeight);
    registerFrame();
    registerArray(Option1);
    registerArray(Option2);
    registerSingle("Frame1", Frame1);
    build(kDesign);
    connectFrame();

    // This first list includes the labels and serves the HideItems call below. The last statement
    // of the constructor replaces it with the lasting one, which has Command2 in place of Label1.
    editableControls() = {&Text1, &Option1, &Label1};
    // The codes of the kinds are one higher than their indexes: kAbsent is option 4 and stores
    // "5". In the change group below, code and index agree, "0" for an increase and "1" for a
    // decrease.
    BuildOptions(Option1, QStringLiteral("Уставный капитал|Складочный капитал|Уставный фонд|Паевые взносы|Отсутствует "),
                 QStringLiteral("1|2|3|4|5"), true);
    BuildOptions(Option2, QStringLiteral("Увеличение уставного капитала|Уменьшение уставного капитала"),
                 QStringLiteral("0|1"), true);
    for (int i : Option1.indices())
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] { kindChosen(i); });
    for (int i : Option2.indices())
        vb::guardConnect(&Option2(i), &vb::OptionButton::Click, this, QStringLiteral("Option2_Click(%1)").arg(i),
                         [this, i] { Text1(kChangeCode).setText(Option2(i).Tag()); });
    // Selected after the click handlers are connected, so that the choice also writes its tag into
    // the code box.
    Option1(kCharterCapital).setValue(true);
    Option2(kIncrease).setValue(true);

    // The amount is joined after the key filters of every key release.
    for (int i : {int(kRoubles), int(kKopecks)}) {
        vb::TextBox& box = Text1(i);
        // The handler already on the box is copied into the lambda before being replaced, so the
        // key filters keep working. They run first, and JoinSumma then reads the text they leave.
        box.onKeyUp = [this, filters = box.onKeyUp](int& keyCode, int shift) {
            if (filters) filters(keyCode, shift);
            JoinSumma();
        };
    }

    // A creation has no kind of change.
    if (RegistrationKind::isCreation(CurrentDocument().RegistrationKind)) {
        Frame1->setVisible(false);
        HideItems(*Frame1, Text1(kChangeCode), editableControls(), 0, false, nullptr, 90);
    }
    editableControls() = {&Text1, &Option1, &Command2};
}

void CapitalDialog::Start(vb::CommandButton* Butt) {
    // The dialog is a local object, so the whole session has to take place inside RunStart.
    CapitalDialog dialog;
    dialog.RunStart(Butt);
}

void CapitalDialog::kindChosen(int index) {
    Text1(kKindCode).setText(Option1(index).Tag());
    vb::TextBox& roubles = Text1(kRoubles);
    if (index == kAbsent) {
        // No capital: the amount becomes 0 roubles at once, so that no amount typed
        // before is stored. Not when the form shows a stored row: the stored amount
        // is split into the boxes after the kind is selected and is kept as it was.
        roubles.setText(QStringLiteral("0"));
        // With no capital there is nothing to type, so the box is disabled and greyed. Choosing
        // another kind goes through the other branch, which restores the colour but leaves the "0"
        // in place.
        roubles.setEnabled(false);
        roubles.setBackColor(vb::kSysMenu);
        if (!refreshing_) JoinSumma();
    } else {
        // The box follows the editable flag: a document that may not be edited keeps it disabled.
        roubles.setEnabled(CurrentDocument().DocEditable);
        roubles.setBackColor(vb::kSysWindow);
    }
}

void CapitalDialog::RefreshForm() {
    {
        // The flag covers the selection alone: the inner block ends before SplitSumma, and the
        // rollback restores the former value however the block is left.
        const QScopedValueRollback<bool> selecting(refreshing_, true);
        OptionByTag(Option1, Text1(kKindCode));
        OptionByTag(Option2, Text1(kChangeCode));
    }
    // Must follow the selection, because selecting kAbsent writes "0" into the roubles box;
    // splitting afterwards puts the stored amount back.
    SplitSumma();
}

void CapitalDialog::SplitSumma() {
    const QString summa = Text1(kSumma).Text();
    // A point is looked for first, and a comma only when there is no point. "1500" gives 1500 and
    // 00, "1500.5" gives 1500 and 50, and ".75" gives 0 and 75.
    qsizetype sep = summa.indexOf(QLatin1Char('.'));
    if (sep < 0) sep = summa.indexOf(QLatin1Char(','));
    QString kopecks;
    if (sep < 0) {
        Text1(kRoubles).setText(summa);
        kopecks = QStringLiteral("00");
    } else {
        Text1(kRoubles).setText(sep == 0 ? QStringLiteral("0") : summa.left(sep));
        kopecks = summa.mid(sep + 1);
        // The zero goes on the right because one digit after the separator means tenths: ".5" is
        // 50 kopecks. JoinSumma pads on the left, since a single typed digit is a number of
        // kopecks: 1500 and "5" become "1500.05".
        if (kopecks.size() < 2) kopecks += QLatin1Char('0');
    }
    Text1(kKopecks).setText(kopecks);
}

void CapitalDialog::JoinSumma() {
    QString kopecks = Text1(kKopecks).Text();
    if (kopecks.isEmpty()) kopecks = QStringLiteral("00");
    else if (kopecks.size() == 1) kopecks.prepend(QLatin1Char('0'));
    Text1(kSumma).setText(Text1(kRoubles).Text() + QLatin1Char('.') + kopecks);
}

bool CapitalDialog::OwnRefusals() {
    // Only an empty box is refused; a typed "0" passes. With kAbsent chosen, even an empty box is
    // accepted.
    if (Text1(kRoubles).Text().isEmpty() && !Option1(kAbsent).Value()) {
        ShowPlain(QStringLiteral("Не введён уставной капитал!"));
        return false;
    }
    return true;
}

void CapitalDialog::RunChecks() { CheckText(Text1(kRoubles), Label1(kAmountLabel)); }

}  // namespace tolva
