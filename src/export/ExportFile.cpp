#include "export/ExportFile.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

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

bool appendText(std::string& line, const QString& text) {
    if (text.isEmpty()) return false;
    const QByteArray bytes = cp1251::encode(text);
    line.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// The check folded with a record line, in place: byte by byte added modulo 256 as far
// as the shorter goes, then the rest of the longer (as MixCheckString).
void mixInto(QByteArray& check, const char* text, qsizetype size) {
    if (check.isEmpty()) check = CheckSeed();
    if (size > check.size()) {
        QByteArray longer(text, size);
        auto* o = reinterpret_cast<unsigned char*>(longer.data());
        const auto* c = reinterpret_cast<const unsigned char*>(check.constData());
        for (qsizetype i = 0; i < check.size(); ++i) o[i] = static_cast<unsigned char>(o[i] + c[i]);
        check = std::move(longer);
        return;
    }
    auto* o = reinterpret_cast<unsigned char*>(check.data());
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    for (qsizetype i = 0; i < size; ++i) o[i] = static_cast<unsigned char>(o[i] + t[i]);
}

// A column's value as the file writes it, blanks trimmed, appended to line; false
// (nothing appended) for a value left out: Null, empty, blanks only, the zero date.
bool appendValue(std::string& line, const db::Cell& v) {
    char text[32];
    char* end = text;
    switch (v.kind) {
    case db::Cell::Null: return false;
    case db::Cell::Whole: end = std::to_chars(text, text + sizeof text, v.whole).ptr; break;
    case db::Cell::YesNo: end = std::copy_n(v.whole ? "True" : "False", v.whole ? 4 : 5, text); break;
    case db::Cell::Day: {
        const QDate d = QDate::fromJulianDay(v.whole);
        if (d == vb::kZeroDate) return false;
        end = vb::writeDate(text, d);
        if (end == text) return appendText(line, vb::formatDate(d));
        break;
    }
    case db::Cell::Stamp: {
        const QDate d = v.date();
        const QTime t = v.time();
        const bool noTime = t == QTime(0, 0);
        if (noTime && d == vb::kZeroDate) return false;
        end = vb::writeDate(text, d);
        if (end == text)
            return appendText(line, QDateTime(d, t).toString(noTime ? QStringLiteral("dd.MM.yyyy")
                                                                    : QStringLiteral("dd.MM.yyyy H:mm:ss")));
        if (!noTime) {
            *end++ = ' ';
            end = vb::writeTime(end, t);
        }
        break;
    }
    case db::Cell::Text: {
        std::string_view t = v.text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (t.empty()) return false;
        const size_t at = line.size();
        line.resize(at + t.size());
        line.resize(static_cast<size_t>(cp1251::encodeUtf8(t, line.data() + at) - line.data()));
        return true;
    }
    default: return appendText(line, trimBlanks(db::valueText(db::valueOf(v))));
    }
    line.append(text, static_cast<size_t>(end - text));
    return true;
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
    if (!OpenRs(rs, sql, {QVariant(qlonglong(idReg))}, db::ReadMode::Forward)) return false;
    try {
        // Each column's name as the line writes it, the idReg column left out; each
        // line is built in one buffer.
        const int columns = rs->fieldCount();
        std::vector<std::string> names(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const QString name = rs->field(c).Name();
            if (name.compare(QLatin1String("IdReg"), Qt::CaseInsensitive) != 0)
                names[static_cast<size_t>(c)] = (cp1251::encode(name) + '{').toStdString();
        }
        const std::string head = (cp1251::encode(table) + '{').toStdString();
        std::string line;
        for (; !rs->atEOF(); rs->MoveNext()) {
            line.assign(head);
            bool any = false;
            for (int c = 0; c < columns; ++c) {
                const std::string& name = names[static_cast<size_t>(c)];
                if (name.empty()) continue;
                const size_t at = line.size();
                line += name;
                if (!appendValue(line, rs->cell(c))) {
                    line.resize(at);
                    continue;
                }
                line += '}';
                any = true;
            }
            if (!any) continue;
            line += '}';
            mixInto(check, line.data(), static_cast<qsizetype>(line.size()));
            line += "\r\n";
            if (!writeBytes(file, QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())))) {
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

void FileUnload(long idReg, QObject* dialogParent) {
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
