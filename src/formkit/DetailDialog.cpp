#include "formkit/DetailDialog.h"

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/ProgramLog.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"

namespace tolva {

std::vector<vb::ControlDef> DialogDesign(const DialogMenu& menu, const std::vector<vb::ControlDef>& body) {
    using vb::Kind;
    constexpr int kMenuHeight = 345;
    const bool a = menu.accelerators;
    std::vector<vb::ControlDef> d = {
        {.kind = Kind::PictureBox, .name = "MenuBar", .width = menu.clientWidth, .height = kMenuHeight},
        {.kind = Kind::CommandButton, .name = "Command2", .index = DetailDialog::kSave, .width = 1500,
         .height = kMenuHeight, .caption = a ? "  &Сохранить  " : "  Сохранить  ", .container = "MenuBar"},
    };
    int left = 1500;
    if (menu.clear) {
        d.push_back({.kind = Kind::CommandButton, .name = "Command2", .index = DetailDialog::kClear, .left = left,
                     .width = 1500, .height = kMenuHeight, .caption = a ? "  &Очистить  " : "  Очистить  ",
                     .container = "MenuBar"});
        left += 1500;
    }
    d.push_back({.kind = Kind::CommandButton, .name = "Check", .left = left, .width = menu.checkWidth,
                 .height = kMenuHeight, .caption = a ? "  &Контроль ввода  " : "  Контроль ввода  ",
                 .container = "MenuBar"});
    d.push_back({.kind = Kind::CommandButton, .name = "Exit", .left = left + menu.checkWidth, .width = 3300,
                 .height = kMenuHeight,
                 .caption = a ? "              &Выход              " : "              Выход              ",
                 .container = "MenuBar"});
    d.insert(d.end(), body.begin(), body.end());
    return d;
}

DetailDialog::DetailDialog(DialogDescription description, QWidget* parent)
    : vb::Form(parent), d_(std::move(description)) {
    setName(d_.windowName);
}

QString DetailDialog::LogTag(const QString& routine) const {
    return QLatin1Char('[') + d_.windowName + QLatin1Char('.') + routine + QLatin1Char(']');
}

void DetailDialog::registerFrame() {
    registerArray(Text1);
    registerArray(Label1);
    registerArray(Command2);
    registerSingle("Check", CheckButton);
    registerSingle("Exit", ExitButton);
    registerSingle("MenuBar", MenuBar);
}

void DetailDialog::connectFrame() {
    if (MenuBar) MenuBar->setBackColor(vb::colorToBgr(palette().color(QPalette::Button)));
    for (vb::CommandButton* b : {Command2.at(kSave), Command2.at(kClear), CheckButton, ExitButton}) {
        if (!b) continue;
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    vb::guardConnect(&Command2(kSave), &vb::CommandButton::Click, this, QStringLiteral("Command2_Click(0)"),
                     [this] { Save(); });
    if (CheckButton)
        vb::guardConnect(CheckButton, &vb::CommandButton::Click, this, QStringLiteral("Check_Click"),
                         [this] { Check(); });
    if (ExitButton)
        vb::guardConnect(ExitButton, &vb::CommandButton::Click, this, QStringLiteral("Exit_Click"), [this] { Exit(); });
    if (d_.refreshOnActivate)
        vb::guardConnect(this, &vb::Form::Activate, this, QStringLiteral("Form_Activate"), [this] { RefreshForm(); });
    AttachKeyFilters(Text1, d_.digitsList);
    if (d_.incompleteList.isEmpty()) return;
    for (int i : PosListOf(d_.incompleteList, LogTag(QStringLiteral("Form_Load")))) {
        if (i == kNoBox || !Text1.exists(i)) continue;
        if (d_.incompleteOnKeyPress)
            Text1(i).onKeyPress = [this, i](int&) { MarkIncomplete(Text1, d_.incompleteList, i); };
        else
            vb::guardConnect(&Text1(i), &vb::TextBox::Change, this, QStringLiteral("Text1_Change(%1)").arg(i),
                             [this, i] { MarkIncomplete(Text1, d_.incompleteList, i); });
    }
}

void DetailDialog::RunStart(vb::CommandButton* Butt) {
    QString out;
    Saved = ReadFromTable(d_.table, CurrentDocId, &Text1, d_.row.positionList(), d_.row.fieldList(), QString(), out,
                          QStringLiteral("idReg"), d_.rowFilter)
                .found();
    EnableControls(editable_, CurrentDocument().DocEditable);
    RefreshForm();
    seams::runModal(this);
    MarkButton(Butt, Saved, QStringLiteral("Ввести"), QStringLiteral("Введено"));
}

void DetailDialog::Save() {
    if (!CurrentDocument().DocEditable) return;
    if (!OwnRefusals()) return;
    BeforeWrite();
    if (!EnsureSharedConnection()) return;
    db::Connection& conn = SharedConnection();
    if (BeginTrans(conn, LogMode::WriteAndShow) != DB_OK) return;
    bool ok = false;
    try {
        ok = WriteToTable(d_.table, CurrentDocId, &Text1, d_.row.positionList(), d_.row.fieldList(), d_.extraNames,
                          d_.extraValues, QStringLiteral("idReg"), QStringLiteral("DtZap"), 0, d_.rowFilter) &&
             FurtherWrites();
    } catch (const VbError& e) {
        if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
        SaveFailed(&e);
        return;
    }
    if (ok) ok = CommitTrans(conn, LogMode::WriteAndShow) == DB_OK;
    if (!ok) {
        if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
        SaveFailed(nullptr);
        return;
    }
    Saved = true;
    ShowPlain(QStringLiteral("Данные сохранены."));
    if (d_.hidesAfterSave) hide();
    else Unload();
}

void DetailDialog::SaveFailed(const VbError* error) {
    if (error)
        MsgLog(LogTag(QStringLiteral("Save")) + QStringLiteral(": ") + error->description, LogMode::WriteAndShow);
}

void DetailDialog::Check() {
    ResetLabels(Label1);
    ClearErrors();
    RunChecks();
    ShowErrors(false);
}

void DetailDialog::Exit() { Unload(); }

bool DetailDialog::QueryUnload() {
    if (CurrentDocument().DocEditable && !Saved &&
        AskYesNo(app::kTitle, QStringLiteral("Выйти без сохранения?")) != seams::vbYes)
        return false;
    return true;
}

}  // namespace tolva
