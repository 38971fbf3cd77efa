#include "export/ExportFile.h"

#include <QFileInfo>
#include <cmath>

#include "data/Database.h"
#include "data/DocumentRows.h"
#include "data/ProgramLog.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/Cp1251.h"
#include "platform/RecordSet.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "platform/VbString.h"
#include "platform/VbDate.h"

namespace tolva {

namespace {

// The tables of the file in the order they are written, as the file spells them,
// each with the columns of its key after idReg (the order of its rows).
struct UnloadTable {
    const char* name;
    const char* order;
};
const UnloadTable kTables[] = {
    {"VxodUl", "VidUl, Num"}, {"VxodSved", ""},     {"VxodProch", "Num"}, {"VxodPril", "idVidReg"},
    {"VxodName", ""},         {"VxodGdok", "Num"},  {"VxodForm", "Num"},  {"VxodFL", "VidFl, Num"},
    {"VxodOKVED", "Num"},     {"VxodCapit", ""},    {"GSOB", ""},
};

const QString kLogTag = QStringLiteral("[K_FileUnload.FileUnload]: ");
const QString kNotSaved = QStringLiteral("Файл не сохранен!");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// The date a missing date is stored as (the date-time value 0).

// The start of every check string. Changing it changes every file's check.
const char kSeedText[] =
    "Контрольная строка файла выгрузки ТОЛВА: к ней побайтно, по модулю 256, прибавляются "
    "вид регистрации и каждая строка записи. Съешь же ещё этих мягких французских булок, да выпей чаю! "
    "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства. "
    "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! "
    "The quick brown fox jumps over the lazy dog; 0123456789 #$%&*+-=<>[]~^_|@ "
    "Эх, чужак, общий съём цен шляп (юфть) - вдрызг! Любя, съешь щипцы, - вздохнёт мэр, - кайф жгуч. "
    "Государственная регистрация юридических лиц: создание, изменение, ликвидация. "
    "ИНН, КПП, ОГРН; «кавычки» и №, ё и Ё. Конец";

void showPlain(const QString& text) {
    seams::messageBox({app::kTitle, text, seams::Buttons::Ok, seams::Icon::None});
}

bool askYesNo(const QString& text) {
    return seams::messageBox({app::kTitle, text, seams::Buttons::YesNo, seams::Icon::Question}) == seams::vbYes;
}

// A column's value as the file writes it, blanks trimmed; "" for a value left out
// (Null, blanks only, the zero date).
QString columnText(db::Field& field) {
    const QVariant v = field.Value();
    if (v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d == vb::kZeroDate ? QString() : vb::formatDate(d);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const bool noTime = dt.time() == QTime(0, 0);
        if (noTime && dt.date() == vb::kZeroDate) return {};
        return dt.toString(noTime ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy H:mm:ss"));
    }
    default:
        return trimBlanks(db::valueText(v));
    }
}

bool writeBytes(QIODevice& file, const QByteArray& bytes) {
    if (file.write(bytes) == bytes.size()) return true;
    MsgLog(kLogTag + QStringLiteral("запись в файл не удалась: ") + file.errorString(), LogMode::Write);
    return false;
}

// The kind of the catalogue row; false when the row could not be read (shown).
bool readKind(long idReg, long& kind) {
    QString text;
    const ReadResult r = ReadRow(QStringLiteral("Katalog"), idReg, QStringLiteral("idVidReg"), text, nullptr);
    kind = 0;
    if (r.failed()) return false;
    if (r.found()) kind = static_cast<long>(std::nearbyint(Val(text)));
    return true;
}

}  // namespace

const QByteArray& CheckSeed() {
    static const QByteArray seed = cp1251::encode(QString::fromUtf8(kSeedText));
    return seed;
}

QByteArray MixCheckString(const QByteArray& text, const QByteArray& check) {
    const QByteArray& other = check.isEmpty() ? CheckSeed() : check;
    const bool textLonger = text.size() >= other.size();
    const QByteArray& longer = textLonger ? text : other;
    const QByteArray& shorter = textLonger ? other : text;
    QByteArray out = longer;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(shorter.constData());
    for (qsizetype i = 0; i < shorter.size(); ++i) o[i] = static_cast<unsigned char>(o[i] + s[i]);
    return out;
}

long GetVidReg(long idReg) {
    long kind = 0;
    readKind(idReg, kind);
    return kind;
}

bool TableUnload(long idReg, QIODevice& file, const QString& table, QByteArray& check) {
    QString order;
    for (const UnloadTable& t : kTables)
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) order = QString::fromLatin1(t.order);
    QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE IdReg = ?");
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
    RsHandle rs;
    if (!OpenRs(rs, sql, {QVariant(qlonglong(idReg))})) return false;
    try {
        const int columns = rs->fieldCount();
        for (; !rs->atEOF(); rs->MoveNext()) {
            QString line = table + QLatin1Char('{');
            bool any = false;
            for (int c = 0; c < columns; ++c) {
                db::Field& field = rs->field(c);
                const QString name = field.Name();
                if (name.compare(QLatin1String("IdReg"), Qt::CaseInsensitive) == 0) continue;
                const QString value = columnText(field);
                if (value.isEmpty()) continue;
                line += name + QLatin1Char('{') + value + QLatin1Char('}');
                any = true;
            }
            if (!any) continue;
            line += QLatin1Char('}');
            const QByteArray bytes = cp1251::encode(line);
            check = MixCheckString(bytes, check);
            if (!writeBytes(file, bytes + kLineEnd)) {
                CloseRs(rs);
                return false;
            }
        }
    } catch (const VbError& e) {
        LogError(kLogTag, e, LogMode::Write);
        CloseRs(rs);
        return false;
    }
    CloseRs(rs);
    return true;
}

bool WriteUnloadFile(long idReg, const QString& path) {
    long kind = 0;
    if (!readKind(idReg, kind)) return false;
    const QByteArray kindText = QByteArray::number(qlonglong(kind));

    SafeFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        MsgLog(kLogTag + QStringLiteral("файл ") + path + QStringLiteral(" не создан: ") + file.errorString(),
               LogMode::Write);
        return false;
    }
    const QDateTime now = seams::now();
    const QString version = QStringLiteral("%1.%2.%3").arg(app::kVersionMajor).arg(app::kVersionMinor).arg(app::kVersionPatch);
    const QString header = QStringLiteral("Program/Version {") + app::kTitle + QStringLiteral(" / ") + version +
                           QStringLiteral("{}\r\nDate/Time{") + vb::formatDate(now.date()) +
                           QLatin1Char('/') + now.time().toString(QStringLiteral("H:mm:ss")) +
                           QStringLiteral("}\r\nIdVidReg{") + QString::fromLatin1(kindText) +
                           QStringLiteral("}\r\nDATA {}\r\n");
    if (!writeBytes(file, cp1251::encode(header))) return false;

    QByteArray check = MixCheckString(kindText, QByteArray());
    for (const UnloadTable& t : kTables)
        if (!TableUnload(idReg, file, QString::fromLatin1(t.name), check)) return false;
    if (!writeBytes(file, QByteArrayLiteral("}") + kLineEnd + check + kLineEnd)) return false;
    if (!file.commit()) {
        MsgLog(kLogTag + QStringLiteral("файл ") + path + QStringLiteral(" не записан: ") + file.errorString(),
               LogMode::Write);
        return false;
    }
    return true;
}

void FileUnload(long idReg, QWidget* dialogParent) {
    const QString defaultName =
        vb::formatDate(seams::today()) + QLatin1Char('_') + QString::number(idReg) + QStringLiteral(".tvf");
    QString path = seams::saveFileName(dialogParent, QString(), ProgramSettings().SavePath, defaultName, QString(),
                                       /*askToReplace=*/false);
    if (path.isEmpty()) return showPlain(kNotSaved);
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QStringLiteral(".tvf");
    if (QFileInfo::exists(path) && !askYesNo(QStringLiteral("Такой Файл существует! Заменить?"))) return showPlain(kNotSaved);
    if (!WriteUnloadFile(idReg, path)) return showPlain(kNotSaved);
    showPlain(QStringLiteral("Файл создан."));
}

}  // namespace tolva
