/*
 * Keeps a tick list of an entity's register records from which the user chooses those to be
 * declared invalid. The list comes from the register after an OGRN search (SearchGRNz) or from
 * VxodProch when the document is loaded (ListRead), and ListWrite stores it whole, ticked or not.
 * Between these steps the list control is the only store: its columns hold the texts and the
 * record id, and item data holds the date as read. SetUpColumns must run before either reader.
 * ConfirmChoice shows the ticked records before a save.
 */
#include "forms/InvalidRecordsForm.h"

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/FieldValues.h"
#include "data/ProgramLog.h"
#include "formkit/MessageBoxes.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbError.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The stored date as the list shows it; "" for none.
QString dateText(RsHandle& rs, const QString& field) {
    if (rs->field(field).isNull()) return QString();
    return vb::formatDate(FieldDate(rs, field));
}

// The list shows a record's date alone; the item keeps the stored value beside it,
// so that a stored date that carries a time is written back with it.
void setDate(vb::ListView& list, int item, RsHandle& rs, const QString& field) {
    // List items count from 1, whereas topLevelItem counts from 0, hence item - 1 below. Both
    // readers set dates through here, because storedDate relies on the value kept under
    // Qt::UserRole.
    list.setSubItem(item, InvalidRecordsForm::kDate, dateText(rs, field));
    list.topLevelItem(item - 1)->setData(InvalidRecordsForm::kDate, Qt::UserRole, rs->field(field).Value());
}

// The date to store for an item: the value it was read with while the list shows that
// value's date, else the date shown.
QVariant storedDate(vb::ListView& list, int item) {
    const QString shown = list.SubItem(item, InvalidRecordsForm::kDate);
    const QVariant read = list.topLevelItem(item - 1)->data(InvalidRecordsForm::kDate, Qt::UserRole);
    const int id = read.metaType().id();
    // A value read with the time 15:30 shows as its date alone; toDate() drops the time for the
    // comparison, the texts match and the full value goes back. A null, a value of another type or
    // a changed text falls through to the date shown.
    if ((id == QMetaType::QDate || id == QMetaType::QDateTime) && vb::formatDate(read.toDate()) == shown) return read;
    return DateParam(shown);
}

}  // namespace

InvalidRecordsForm::InvalidRecordsForm(QWidget* parent) : InputForm(InvalidRecordsFormDesign(), parent) {
    // A mouse press on the list unticks every record before the list handles it, so
    // that the mouse leaves at most one record ticked.
    List().onMouseDown = [this](int, int, int, int) { TickAll(0); };
    // Button index and the mode it passes to TickAll. The search button, index 0, is not here: the
    // design lists it among the look-up buttons.
    const std::pair<int, int> actions[] = {{kTickAll, 1}, {kUntickAll, 0}, {kInvert, -1}};
    for (const auto& [button, mode] : actions)
        vb::guardConnect(&Command(button), &vb::CommandButton::Click, this, QStringLiteral("Command_Click(%1)").arg(button),
                         [this, mode = mode] { TickAll(mode); });
}

void InvalidRecordsForm::Run() {
    InvalidRecordsForm form;
    form.Start();
}

// The order of the columns fixes the numbers in ListColumn: the register number is the item's own
// text and date, kind and id follow as 1, 2 and 3. A width of 1000 gives 150, 150 and 670, so 30
// are left for the id's column and the frame.
void InvalidRecordsForm::SetUpColumns() {
    vb::ListView& list = List();
    const float width = static_cast<float>(list.Width());
    list.ClearColumns();
    list.AddColumn(QStringLiteral("ГРН"), static_cast<int>(width * 15 / 100));
    list.AddColumn(QStringLiteral("Дата рег."), static_cast<int>(width * 15 / 100));
    list.AddColumn(QStringLiteral("Вид регистрации"), static_cast<int>(width * 67 / 100));
    // The record's id, out of sight.
    list.AddColumn(QString(), 1);
}

void InvalidRecordsForm::TickAll(int mode) {
    vb::ListView& list = List();
    // Ticks are set for the whole list, so a negative mode reverses each one and a mode other than
    // 1 or a negative clears them.
    for (int i = 1; i <= list.Count(); ++i) list.setChecked(i, mode < 0 ? !list.Checked(i) : mode == 1);
}

// Works in two queries: the OGRN leads to the entity's IdUl, and that id leads to its records. The
// design runs it after a successful entity search.
void InvalidRecordsForm::SearchGRNz() {
    const QString tag = QStringLiteral("[vx_701101.SearchGRNz]: ");
    vb::ListView& list = List();
    // Cleared before anything can fail, so an unknown OGRN does not leave the records of the
    // previous entity on view.
    list.Clear();
    RsHandle rs;
    try {
        if (!OpenRs(rs, QStringLiteral("SELECT IdUl FROM GosReg WHERE RegNum = ? ORDER BY IdReg"),
                    {Text1(kOgrn).Text()})) {
            MsgLog(tag + LastError().description, LogMode::WriteAndShow);
            return;
        }
        // The first row by IdReg decides. A row without an IdUl counts as not found, because the
        // second query would have nothing to select by.
        const bool known = !rs->atEOF() && !rs->field(QStringLiteral("IdUl")).isNull();
        // The value is taken out before CloseRs, as the same handle then serves the second query.
        const QVariant idUl = known ? rs->field(QStringLiteral("IdUl")).Value() : QVariant();
        CloseRs(rs);
        if (!known) {
            ShowPlain(QStringLiteral("В реестре нет записей для этого ОГРН."));
            return;
        }
        // Every record of the entity but those of its creation, with its kind's name.
        const QString sql = QStringLiteral(
            "SELECT Gosreg.RegNum AS GRN, Gosreg.IdReg AS IdReg, Gosreg.DtReg AS DataReg, SpVidReg.NameRegP AS Name "
            "FROM Gosreg, SpVidReg WHERE Gosreg.IdUl = ? AND Gosreg.IdVidReg NOT IN (100001, 100002, 100003, 100004, "
            "100005, 100006, 100022, 100023, 100024, 100025, 200001, 210001) AND SpVidReg.IdVidReg = Gosreg.IdVidReg "
            "ORDER BY Gosreg.IdReg");
        // The join on SpVidReg leaves out a record whose kind has no row there. IdUl goes in as a
        // parameter.
        if (!OpenRs(rs, sql, {idUl})) {
            MsgLog(tag + LastError().description, LogMode::WriteAndShow);
            return;
        }
        while (!rs->atEOF()) {
            const int item = list.AddItem(FieldText(rs, QStringLiteral("GRN"), QString()));
            setDate(list, item, rs, QStringLiteral("DataReg"));
            list.setSubItem(item, kKindName, FieldText(rs, QStringLiteral("Name"), QString()));
            list.setSubItem(item, kRecordId, FieldText(rs, QStringLiteral("IdReg"), QString()));
            rs->MoveNext();
        }
        CloseRs(rs);
    } catch (const VbError& e) {
        // The recordset is closed on this path too. Records added before the error stay in the
        // list.
        CloseRs(rs);
        MsgLog(tag + e.description, LogMode::WriteAndShow);
    }
}

// Reads the columns as ListWrite fills them: TextQ is the register number, TextN the kind's name,
// Num2 the record id and Num1 the tick. A change to one method needs the same change in the other.
// Num holds the position in the list, so ordering by it restores the order shown.
bool InvalidRecordsForm::ListRead() {
    const QString tag = QStringLiteral("[vx_701101.ListRead]: ");
    vb::ListView& list = List();
    list.Clear();
    RsHandle rs;
    try {
        if (!OpenRs(rs, QStringLiteral("SELECT * FROM VxodProch WHERE idReg = ? ORDER BY Num"),
                    {qlonglong(CurrentDocument().idReg)})) {
            MsgLog(tag + LastError().description, LogMode::WriteAndShow);
            return false;
        }
        while (!rs->atEOF()) {
            const int item = list.AddItem(FieldText(rs, QStringLiteral("TextQ"), QString()));
            setDate(list, item, rs, QStringLiteral("DtReg"));
            list.setSubItem(item, kKindName, FieldText(rs, QStringLiteral("TextN"), QString()));
            list.setSubItem(item, kRecordId, FieldText(rs, QStringLiteral("Num2"), QString()));
            // A stored 1 ticks the record; any other number leaves it unticked.
            list.setChecked(item, FieldLong(rs, QStringLiteral("Num1"), 0) == 1);
            rs->MoveNext();
        }
        CloseRs(rs);
    } catch (const VbError& e) {
        CloseRs(rs);
        MsgLog(tag + e.description, LogMode::WriteAndShow);
        return false;
    }
    return true;
}

bool InvalidRecordsForm::ListWrite() {
    const QString tag = QStringLiteral("[vx_701101.ListWrite]: ");
    const qlonglong idReg = CurrentDocument().idReg;
    db::Connection* conn = &SharedConnection();
    // The old rows go first, so records that are no longer in the list do not survive a save and
    // Num can start again from 1.
    if (EXEC_SQL(QStringLiteral("DELETE FROM VxodProch WHERE idReg = ?"), conn, LogMode::Write, {idReg}) != DB_OK) {
        MsgLog(tag + LastError().description, LogMode::WriteAndShow);
        return false;
    }
    // Taken once before the loop, so that all rows of one save carry the same DtZap.
    const QString today = seams::today().toString(QStringLiteral("yyyy-MM-dd"));
    vb::ListView& list = List();
    for (int i = 1; i <= list.Count(); ++i) {
        const QString id = list.SubItem(i, kRecordId);
        // The order must match the column list of the INSERT below, one value for each of its
        // eight marks. An empty id is stored as NULL; a text such as "125" becomes the number 125.
        const QVariantList values = {idReg,
                                     i,
                                     list.ItemText(i),
                                     storedDate(list, i),
                                     list.SubItem(i, kKindName),
                                     id.isEmpty() ? QVariant() : QVariant(static_cast<qlonglong>(Val(id))),
                                     list.Checked(i) ? 1 : 0,
                                     today};
        if (EXEC_SQL(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ, DtReg, TextN, Num2, Num1, DtZap) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     conn, LogMode::Write, values) != DB_OK) {
            MsgLog(tag + LastError().description, LogMode::WriteAndShow);
            return false;
        }
    }
    return true;
}

// The result depends on the ticks alone: false with a message when nothing is ticked, otherwise
// true after the chosen records have been listed for the user to check.
bool InvalidRecordsForm::ConfirmChoice() {
    vb::ListView& list = List();
    QString text = QStringLiteral("Внимание! ") + kCrLf +
                   QStringLiteral("Вы собираетесь признать недействительными следующие записи:") + kCrLf + kCrLf;
    bool any = false;
    for (int i = 1; i <= list.Count(); ++i) {
        if (!list.Checked(i)) continue;
        any = true;
        // One entry reads "number: date: kind", followed by a blank line.
        text += list.ItemText(i) + QStringLiteral(": ") + list.SubItem(i, kDate) + QStringLiteral(": ") +
                list.SubItem(i, kKindName) + kCrLf + kCrLf;
    }
    if (!any) {
        ShowPlain(QStringLiteral("Не выбрана ни одна запись!"));
        return false;
    }
    ShowPlain(text + kCrLf + QStringLiteral("Проверьте точность выбора записи(ей)!"));
    return true;
}

}  // namespace tolva
