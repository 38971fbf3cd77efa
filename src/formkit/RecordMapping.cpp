#include "formkit/RecordMapping.h"

#include <QStringList>
#include <QVector>
#include <cmath>

#include "formkit/ControlHelpers.h"
#include "data/Database.h"
#include "data/DocumentRows.h"
#include "data/ProgramLog.h"
#include "data/Settings.h"
#include "formkit/MessageBoxes.h"
#include "platform/AppInfo.h"
#include "platform/Grid.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

constexpr long kOverflow = 6;
constexpr long kObjectNotSet = 91;

bool isNumberKind(int t) {
    return t == db::adInteger || t == db::adDouble || t == db::adNumeric || t == db::adBigInt;
}
bool isDateKind(int t) { return t == db::adDate || t == db::adDBTimeStamp; }
bool isTextKind(int t) {
    return t == db::adChar || t == db::adWChar || t == db::adVarChar || t == db::adVarWChar ||
           t == db::adLongVarWChar;
}

QString controlText(const vb::ControlArray<vb::TextBox>* controls, int index) {
    if (!controls)
        throw VbError(kObjectNotSet, QStringLiteral("Kep_Basefunc"),
                      QStringLiteral("Не задан массив элементов управления"));
    return (*controls)(index).Text();
}

QStringList splitList(const QString& list, const QString& delim) {
    if (list.isEmpty()) return {};
    return list.split(delim);
}

// The pairs of a mapping: control indices with field names, as far as both lists go.
struct Pairs {
    QVector<int> pos;
    QStringList fields;
    int count = 0;
    bool ok = true;
};

Pairs makePairs(const QString& posList, const QString& fieldList, const QString& logTag) {
    const PositionList boxes = PosListOf(posList, logTag);
    const QStringList fields = splitList(fieldList, QStringLiteral("|"));
    Pairs p;
    p.ok = boxes.ok();
    // A field paired with "*" has no box: the pair is left out.
    for (qsizetype k = 0; k < std::min(boxes.size(), fields.size()); ++k) {
        if (boxes[k] == kNoBox) continue;
        p.pos.append(boxes[k]);
        p.fields.append(fields[k]);
    }
    p.count = static_cast<int>(p.pos.size());
    return p;
}

enum class Group { Single, Split, Joined };

// A field's value as a box shows it: a date as its date alone (date boxes and their
// pickers hold dates), whether or not it carries a time.
QString boxText(db::Field& f) {
    const QVariant v = f.Value();
    if (isDateKind(f.Type()) && v.metaType().id() == QMetaType::QDateTime) return vb::formatDate(v.toDate());
    return f.text();
}

// Whether a field's value and a date to be stored (DateParam's text or Null) are the
// same date, or both no date.
bool sameDate(const QVariant& held, const QVariant& typed) {
    if (held.isNull() || typed.isNull()) return held.isNull() && typed.isNull();
    const int id = held.metaType().id();
    if (id != QMetaType::QDate && id != QMetaType::QDateTime) return false;
    return held.toDate() == QDate::fromString(typed.toString(), Qt::ISODate);
}

// A text for a text field of the given width (0: no limit), cut to that many characters.
QString cutToWidth(const QString& t, int size) {
    if (size <= 0 || t.size() <= size) return t;
    return CharCount(t) > size ? LeftChars(t, size) : t;
}

}  // namespace

void SetDateFromBox(db::Field& field, const QString& text) {
    // A date box shows a date alone (boxText): the field is left as it is while the
    // box holds its date.
    const QVariant typed = DateParam(text);
    if (!sameDate(field.Value(), typed)) field.setValue(typed);
}

bool TextToRs(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs, const QString& posList,
              const QString& fieldList) {
    const Pairs p = makePairs(posList, fieldList, QStringLiteral("[Kep_Basefunc.TextToRs]"));
    if (!p.ok) return false;
    // Whether a pair's field is a text field: only text fields form groups when writing.
    auto isTextPair = [&](int k) {
        if (!rs.hasField(p.fields[k])) return false;
        return isTextKind(rs.field(p.fields[k]).Type());
    };
    int i = 0;
    try {
        for (i = 0; i < p.count; ++i) {
            const int c = p.pos[i];
            const QString& name = p.fields[i];
            db::Field& f = rs.field(name);
            const int type = f.Type();
            if (isNumberKind(type)) {
                const QString t = controlText(controls, c).trimmed();
                if (t.isEmpty()) {
                    f.setValue(QVariant());  // a cleared box clears the stored number
                } else if (bool whole = false; type == db::adBigInt && (t.toLongLong(&whole), whole)) {
                    f.setValue(t.toLongLong());  // every digit kept
                } else {
                    const double d = Val(t);
                    if (!std::isfinite(d))
                        throw VbError(kOverflow, QStringLiteral("Kep_Basefunc"), QStringLiteral("Переполнение"));
                    f.setValue(d);
                }
            } else if (isDateKind(type)) {
                SetDateFromBox(f, controlText(controls, c));
            } else if (isTextKind(type)) {
                Group group = Group::Single;
                int last = -1;
                for (int j = 0; j < p.count; ++j) {
                    if (j == i || !isTextPair(j)) continue;
                    if (p.pos[j] == c) {
                        group = Group::Split;
                        last = j;
                    }
                    if (p.fields[j] == name) {
                        group = Group::Joined;
                        last = j;
                    }
                }
                if (last > i) continue;  // the group is written at its last pair
                // Widths count characters: a surrogate pair is one and is never cut.
                if (group == Group::Single) {
                    f.setValue(cutToWidth(controlText(controls, c), f.DefinedSize()));
                } else if (group == Group::Split) {
                    const QString t = controlText(controls, c);
                    qsizetype start = 0;
                    for (int k = 0; k <= i; ++k) {
                        if (p.pos[k] != c || !isTextPair(k)) continue;
                        db::Field& fk = rs.field(p.fields[k]);
                        const int size = std::max(0, fk.DefinedSize());
                        fk.setValue(MidChars(t, start, size));
                        start += size;
                    }
                } else {
                    QString joined;
                    for (int k = 0; k <= i; ++k)
                        if (p.fields[k] == name) joined += controlText(controls, p.pos[k]);
                    f.setValue(cutToWidth(joined, f.DefinedSize()));
                }
            } else {
                ShowPlain(QStringLiteral("Ошибка при переносе данных в recordset!\r\nНеизвестный тип данных (") +
                          QString::number(type) + QStringLiteral(" имеет поле '") + name +
                          QStringLiteral("'\r\nНеобходима доработка процедуры 'TextToRS'"));
                return false;
            }
        }
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.TextToRs]: field=") + (i < p.count ? p.fields[i] : QString()) +
                   QStringLiteral(" TextNumber=") + (i < p.count ? QString::number(p.pos[i]) : QString()) +
                   QStringLiteral(" : ") + e.description,
               LogMode::WriteAndShow);
        return false;
    }
    return true;
}

bool RsToText(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs, const QString& posList,
              const QString& fieldList) {
    const Pairs p = makePairs(posList, fieldList, QStringLiteral("[Kep_Basefunc.RsToText]"));
    if (!p.ok) return false;  // the list has been reported
    auto valueOf = [&](int k) { return boxText(rs.field(p.fields[k])); };
    auto box = [&](int index) -> vb::TextBox& {
        if (!controls)
            throw VbError(kObjectNotSet, QStringLiteral("Kep_Basefunc"),
                          QStringLiteral("Не задан массив элементов управления"));
        return (*controls)(index);
    };
    int i = 0;
    try {
        for (i = 0; i < p.count; ++i) {
            const int c = p.pos[i];
            const QString& name = p.fields[i];
            QString v = valueOf(i);
            Group group = Group::Single;
            int last = -1;
            for (int j = 0; j < p.count; ++j) {
                if (j == i) continue;
                if (p.fields[j] == name) {
                    group = Group::Split;
                    last = j;
                }
                if (p.pos[j] == c) {
                    group = Group::Joined;
                    last = j;
                }
            }
            if (last > i) continue;
            // A box takes what its MaxLength holds (UTF-16 units), a surrogate pair
            // whole or not at all; a pair that does not fit goes to the next box.
            if (group == Group::Single) {
                vb::TextBox& t = box(c);
                const int ml = t.MaxLength();
                if (ml > 0) v = LeftUnits(v, ml);
                t.setText(trimBlanks(v));
            } else if (group == Group::Split) {
                qsizetype start = 0;
                for (int k = 0; k <= i; ++k) {
                    if (p.fields[k] != name) continue;
                    vb::TextBox& t = box(p.pos[k]);
                    const int ml = t.MaxLength();
                    QString piece;
                    if (ml > 0) {
                        piece = start < v.size() ? LeftUnits(v.mid(start), ml) : QString();
                        start += piece.size();
                    } else {
                        piece = start < v.size() ? v.mid(start) : QString();
                        start = v.size();
                    }
                    t.setText(trimBlanks(piece));
                }
            } else {
                QString joined;
                for (int k = 0; k <= i; ++k)
                    if (p.pos[k] == c) joined += valueOf(k);
                box(c).setText(trimBlanks(joined));
            }
        }
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.RsToText]: field=") + (i < p.count ? p.fields[i] : QString()) +
                   QStringLiteral(" TextNumber=") + (i < p.count ? QString::number(p.pos[i]) : QString()) +
                   QStringLiteral(" : ") + e.description,
               LogMode::WriteAndShow);
        return false;
    }
    return true;
}

bool WriteToTable(const QString& table, long id, vb::ControlArray<vb::TextBox>* controls,
                  const QString& posList, const QString& fieldList, const QString& extraNames,
                  const QString& extraValues, const QString& keyCol, const QString& dateCol, int forceNew,
                  const SqlTail& tail, const QString& delim) {
    RowFill fill;
    if (!posList.isEmpty() && !fieldList.isEmpty() && controls)
        fill = [&](db::Recordset& rs) { return TextToRs(controls, rs, posList, fieldList); };
    return WriteRow(table, id, fill, extraNames, extraValues, keyCol, dateCol, forceNew, tail, delim);
}

ReadResult ReadFromTable(const QString& table, long id, vb::ControlArray<vb::TextBox>* controls,
                         const QString& posList, const QString& fieldList, const QString& outCols,
                         QString& outText, const QString& keyCol, const SqlTail& tail) {
    RowRead read;
    if (!posList.isEmpty() && !fieldList.isEmpty() && controls)
        read = [&](db::Recordset& rs) { return RsToText(controls, rs, posList, fieldList); };
    return ReadRow(table, id, outCols, outText, read, keyCol, tail);
}

bool LoadState::SaveAllowed(const QString& logTag) const {
    if (!failed_) return true;
    MsgLog(logTag + QStringLiteral(": Данные документа прочитаны не полностью. Сохранение отменено, чтобы не "
                                   "записать неполные данные поверх сохранённых."),
           LogMode::WriteAndShow);
    return false;
}

void RefreshKeepRow(vb::DataControl& dc, vb::DataGrid& grid) {
    const int row = grid.Row();
    try {
        // A list with key fields finds the same record again by its key.
        db::Recordset* rs = dc.Recordset();
        const QStringList keys = dc.KeyFields();
        if (!keys.isEmpty() && rs && row >= 0 && row < dc.rowCount()) {
            QVariantList values;
            for (const QString& key : keys)
                for (int c = 0; c < rs->fieldCount(); ++c)
                    if (rs->field(c).Name().compare(key, Qt::CaseInsensitive) == 0) values << rs->valueAt(row, c);
            if (values.size() == keys.size()) {
                const int target = dc.RefreshKeepRow(keys, values);
                if (target >= 0) grid.setRow(target);
                return;
            }
        }
        // Otherwise the current record is recognised by its values; its row number is the fallback.
        QStringList before;
        if (row >= 0 && row < dc.rowCount())
            for (int c = 0; c < dc.columnCount(); ++c) before << dc.data(dc.index(row, c)).toString();
        auto rowValues = [&](int r) {
            QStringList v;
            for (int c = 0; c < dc.columnCount(); ++c) v << dc.data(dc.index(r, c)).toString();
            return v;
        };
        dc.Refresh();
        if (row < 0 || dc.rowCount() == 0) return;
        int target = -1;
        if (row < dc.rowCount() && rowValues(row) == before) {
            target = row;
        } else {
            for (int r = 0; r < dc.rowCount() && target < 0; ++r)
                if (rowValues(r) == before) target = r;
        }
        if (target < 0) target = std::min(row, dc.rowCount() - 1);
        if (target > 0 || grid.Row() != target) grid.setRow(target);
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[Kep_Basefunc.RefreshKeepRow]: ") + e.description, LogMode::WriteAndShow);
    }
}

bool OpenAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource) {
    return OpenAdodc(dc, fileName, recordSource, {});
}

bool PrepareAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource) {
    try {
        OpenSharedSilently(fileName);
        dc.setConnection(&SharedConnection());
        dc.setRecordSource(recordSource);
        SharedConnection().prepare(recordSource);
        return true;
    } catch (const VbError&) {
        ShowPlain(QStringLiteral("Ошибка подключения к базе!"));
        return false;
    }
}

bool OpenAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource,
               const QVariantList& params) {
    try {
        OpenSharedSilently(fileName);
        dc.setConnection(&SharedConnection());
        dc.setRecordSource(recordSource, params);
        dc.Refresh();
        return true;
    } catch (const VbError&) {
        ShowPlain(QStringLiteral("Ошибка подключения к базе!"));
        return false;
    }
}

}  // namespace tolva
