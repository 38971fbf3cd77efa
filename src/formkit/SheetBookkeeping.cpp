#include "formkit/SheetBookkeeping.h"

#include "data/FieldValues.h"
#include "formkit/RecordMapping.h"
#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/ProgramLog.h"
#include "formkit/SaveCommand.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

const QString kDoneOfEnter = QStringLiteral("Введено");
const QString kEnter = QStringLiteral("Ввести");

QString num(long v) { return QString::number(v); }

// Writes one section flag of the current document.
bool writeFlag(long section, const QString& value) {
    return WriteToTable(QStringLiteral("VxodForm"), CurrentDocId, nullptr, QString(), QString(),
                        QStringLiteral("num|TextQ"), num(section) + QLatin1Char('|') + value,
                        QStringLiteral("idReg"), QStringLiteral("DtZap"), 0,
                        QStringLiteral("AND (Num = ") + num(section) + QLatin1Char(')'), QStringLiteral("|"));
}

void setUnderline(vb::CommandButton& button, bool on) {
    QFont f = button.font();
    f.setUnderline(on);
    button.setFont(f);
}

}  // namespace

QString ReadPrilCount(long kind, bool declared) {
    QString text;
    ReadFromTable(QStringLiteral("VxodPril"), CurrentDocId, nullptr, QString(), QString(),
                  declared ? QStringLiteral("num2") : QStringLiteral("num1"), text, QStringLiteral("idReg"),
                  QStringLiteral("and (idVidReg = ") + num(kind) + QLatin1Char(')'));
    if (declared) {
        // A Null count reads as one blank; it is shown as no count, like 0.
        const QString t = text.trimmed();
        return t == QLatin1String("0") ? QString() : t;
    }
    return num(static_cast<long>(Val(text)));
}

bool WritePrilCount(long kind, short count, bool declared) {
    try {
        return WriteToTable(QStringLiteral("VxodPril"), CurrentDocId, nullptr, QString(), QString(),
                            QStringLiteral("idVidReg|") + (declared ? QStringLiteral("num2") : QStringLiteral("num1")),
                            num(kind) + QLatin1Char('|') + num(count), QStringLiteral("idReg"),
                            QStringLiteral("DtZap"), 0,
                            QStringLiteral("and (idVidReg = ") + num(kind) + QLatin1Char(')'), QStringLiteral("|"));
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.WritePrilCount]: ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

bool CheckButtWrite(vb::ControlArray<vb::CommandButton>& buttons, const QVector<int>& pairs) {
    try {
        if (!EnsureSharedConnection()) {
            MsgLog(QStringLiteral("[Kep_Basefunc.CheckButtWrite]: ") + LastError().description, LogMode::WriteAndShow);
            return false;
        }
        // The old flags go first, inside the caller's transaction; a delete that
        // fails fails the save, so that no stale flag is reported as saved.
        const DbResult r = EXEC_SQL(QStringLiteral("Delete from VxodForm where idreg = ?"), &SharedConnection(), LogMode::WriteAndShow,
                                    {static_cast<qlonglong>(CurrentDocument().idReg)});
        if (r != DB_OK) {
            MsgLog(QStringLiteral("[Kep_Basefunc.CheckButtWrite]: ") + LastError().description, LogMode::Write);
            return false;
        }
        for (int i = 0; i + 1 < pairs.size(); i += 2) {
            if (!HasEnteredMark(buttons(pairs[i]))) continue;
            if (!writeFlag(pairs[i + 1], QStringLiteral("1"))) {
                MsgLog(QStringLiteral("[Kep_Basefunc.CheckButtWrite]: "), LogMode::WriteAndShow);
                return false;
            }
        }
        return true;
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.CheckButtWrite]: ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

bool CheckWrite(vb::ControlArray<vb::CheckBox>& checks) {
    try {
        for (int k : checks.indices()) {
            if (!writeFlag(k, num(checks(k).Value()))) {
                MsgLog(QStringLiteral("[Kep_Basefunc.CheckWrite]: "), LogMode::WriteAndShow);
                return false;
            }
        }
        return true;
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.CheckWrite]: ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

bool CheckRead(vb::ControlArray<vb::CheckBox>& checks) {
    RsHandle rs;
    try {
        if (!OpenRs(rs, QStringLiteral("SELECT TextQ, Num from VxodForm where idReg = ?"),
                    {static_cast<qlonglong>(CurrentDocument().idReg)})) {
            CloseRs(rs);
            MsgLog(QStringLiteral("[Kep_Basefunc.CheckRead]: ") + LastError().description, LogMode::WriteAndShow);
            return false;
        }
        for (; !rs->atEOF(); rs->MoveNext()) {
            const long section = FieldLong(rs, QStringLiteral("Num"), 0);
            checks(static_cast<int>(section)).setValue(static_cast<int>(Val(FieldText(rs, QStringLiteral("TextQ"), QString()))));
        }
        CloseRs(rs);
        return true;
    } catch (const VbError& e) {
        CloseRs(rs);
        MsgLog(QStringLiteral("[Kep_Basefunc.CheckRead]: ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

void MarkButton(vb::CommandButton* button, bool entered, const QString& baseCaption, const QString& doneCaption) {
    if (!button) return;
    const QString base = baseCaption.isEmpty() ? button->Tag() : baseCaption;
    QString done = doneCaption.isEmpty() ? button->Tag() : doneCaption;
    if (done == kEnter) done = kDoneOfEnter;
    if (entered) {
        button->setFontBold(true);
        button->setCaption(QStringLiteral("--=") + done + QStringLiteral("=--"));
        setUnderline(*button, false);
    } else {
        button->setFontBold(false);
        button->setCaption(base);
    }
}

bool MarkPrilButton(vb::CommandButton* button, long kind) {
    const QString table = GetPrilTable(kind);
    bool entered = false;
    if (table.isEmpty()) {
        MsgLog(QStringLiteral("[Kep_Basefunc.MarkPrilButton]: ") + num(kind), LogMode::Write);
    } else {
        QString text = table + QStringLiteral(" Where idreg = ") + num(CurrentDocument().idReg);
        const QString kindField = GetPrilKindField(kind);
        if (!kindField.isEmpty()) text += QStringLiteral(" AND ") + kindField + QStringLiteral(" = ") + num(kind);
        entered = GetNumRecs(text, 0) > 0;
    }
    MarkButton(button, entered);
    return entered;
}

void ExclusiveButtons(vb::CommandButton& first, vb::CommandButton& second) {
    if (HasEnteredMark(first)) second.setEnabled(false);
    else if (HasEnteredMark(second)) first.setEnabled(false);
}

void SetCountText(vb::TextBox* box, long count) {
    if (box) box->setText(num(count));
}

bool SaveKatalogName(long idReg, const QString& name, int noErr) {
    RsHandle rs;
    try {
        if (!EnsureSharedConnection()) {
            MsgLog(QStringLiteral("[Kep_Basefunc.SaveKatalogName]: ") + LastError().description, LogMode::WriteAndShow);
            return false;
        }
        if (RS_Open(rs, QStringLiteral("SELECT * FROM Katalog WHERE (idReg = ?)"), SharedConnection(),
                    db::adOpenDynamic, db::adLockBatchOptimistic, LogMode::WriteAndShow, -1, {static_cast<qlonglong>(idReg)}) != DB_OK) {
            CloseRs(rs);
            MsgLog(QStringLiteral("[Kep_Basefunc.SaveKatalogName]: ") + LastError().description, LogMode::Write);
            return false;
        }
        if (rs->atEOF()) {
            rs->AddNew();
            rs->setValue(QStringLiteral("idReg"), static_cast<qlonglong>(idReg));
        }
        rs->setValue(QStringLiteral("Name"), LeftChars(name, 255));
        rs->setValue(QStringLiteral("NoErr"), noErr != 0);
        rs->setValue(QStringLiteral("DtZap"), seams::now());
        const DbResult r = RS_Update(*rs, LogMode::WriteAndShow);
        CloseRs(rs);
        if (r != DB_OK) {
            MsgLog(QStringLiteral("[Kep_Basefunc.SaveKatalogName]: ") + LastError().description, LogMode::Write);
            return false;
        }
        return true;
    } catch (const VbError& e) {
        CloseRs(rs);
        MsgLog(QStringLiteral("[Kep_Basefunc.SaveKatalogName]: ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

bool ClearKatalogNoErr(long idReg) {
    if (!EnsureSharedConnection()) return false;
    return EXEC_SQL(QStringLiteral("UPDATE Katalog SET NoErr = 0 WHERE idReg = ?"), &SharedConnection(), LogMode::Write,
                    {static_cast<qlonglong>(idReg)}) == DB_OK;
}

}  // namespace tolva
