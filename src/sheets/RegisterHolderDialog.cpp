#include "sheets/RegisterHolderDialog.h"

#include "data/ProgramLog.h"
#include "formkit/CheckRun.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/MessageBoxes.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 11400;
constexpr int kH = 300;
constexpr int kLH = 255;

const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth, .accelerators = true}, {
    {.kind = Kind::Label, .name = "Label1", .index = RegisterHolderDialog::kNameLabel, .left = 120, .top = 540,
     .width = kClientWidth - 240, .height = kLH,
     .caption = "1. Полное наименование юридического лица - держателя реестра акционеров "},
    {.kind = Kind::TextBox, .name = "Text1", .index = RegisterHolderDialog::kName, .left = 120, .top = 840,
     .width = kClientWidth - 240, .height = kH, .maxLength = 253, .tabIndex = 0},
    {.kind = Kind::Label, .name = "Label1", .index = RegisterHolderDialog::kOgrnLabel, .left = 120, .top = 1365,
     .width = 7000, .height = kLH, .caption = "2.  Основной государственный регистрационный номер (ОГРН)"},
    {.kind = Kind::TextBox, .name = "Text1", .index = RegisterHolderDialog::kOgrn, .left = 7200, .top = 1320,
     .width = 2400, .height = kH, .maxLength = 13, .tabIndex = 1},
});

}  // namespace

DialogDescription RegisterHolderDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_DerReest");
    d.table = QStringLiteral("VxodUL");
    d.rowFilter = SqlTail(QStringLiteral("and VidUl = ?"), {QVariant(qlonglong(kKind))});
    d.row = {.pairs = {{kName, {"Name", "NameP1", "NameP2", "NameP3"}},
                       {kOgrn, {"OsnRegNum"}}},
             .positions = "0|0|0|0|1"};
    d.extraNames = QStringLiteral("Num|VidUl");
    d.extraValues = QStringLiteral("0|") + QString::number(kKind);
    d.digitsList = QStringLiteral("1");
    d.incompleteList = QStringLiteral("1");
    return d;
}

RegisterHolderDialog::RegisterHolderDialog(QWidget* parent) : DetailDialog(Description(), parent) {
    setCaption(QStringLiteral("Сведения о держателе реестра акционеров акционерного общества"));
    setClientSize(kClientWidth, 1920);
    registerFrame();
    build(kDesign);
    connectFrame();
    editableControls() = {&Text1, &Command2};
}

void RegisterHolderDialog::Start(vb::CommandButton* Butt) {
    RegisterHolderDialog dialog;
    dialog.RunStart(Butt);
}

bool RegisterHolderDialog::OwnRefusals() {
    // Both are warnings: the row is written all the same.
    if (Text1(kName).Text().isEmpty()) ShowPlain(QStringLiteral("Не введено наименование!"));
    if (Text1(kOgrn).Text().isEmpty()) ShowPlain(QStringLiteral("Не введён ОГРН!"));
    return true;
}

void RegisterHolderDialog::SaveFailed(const VbError* error) {
    MsgLog(QStringLiteral("vxd_DerReest.save; ") + (error ? error->description : QString()) + QStringLiteral("; ") +
               QString::number(error ? error->number : 0),
           LogMode::WriteAndShow);
    ShowPlain(QStringLiteral("Данные не сохранены."));
}

void RegisterHolderDialog::RunChecks() {
    CheckText(Text1(kName), Label1(kNameLabel));
    CheckOgrn(Text1(kOgrn), Label1(kOgrnLabel));
}

}  // namespace tolva
