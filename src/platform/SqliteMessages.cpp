/*
 * Turns a SQLite failure into one Russian sentence for the user. The result code is looked up in
 * constant tables, the finer extended codes before the primary ones, while the message text is
 * matched against known English messages to recover the names in it. SqliteDescription joins the
 * two with a colon and still returns a description when either half is unknown. The matching
 * expressions are built at the first call and shared by later ones.
 */
#include "platform/SqliteMessages.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace tolva {

namespace db {

namespace {

struct Description {
    int code;
    // UTF-8, so it must be decoded with fromUtf8; a Latin-1 conversion would garble the Cyrillic.
    const char* text;
};

// Extended result codes that say more than their primary code.
const Description kExtended[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, "Повторяющееся значение ключа записи"},
    {SQLITE_CONSTRAINT_UNIQUE, "Повторяющееся значение в поле, значения которого не должны повторяться"},
    {SQLITE_CONSTRAINT_NOTNULL, "Не заполнено обязательное поле записи"},
    {SQLITE_CONSTRAINT_FOREIGNKEY, "Запись связана с записями другой таблицы"},
    {SQLITE_READONLY_DBMOVED, "Файл базы данных был перемещён или удалён во время работы"},
    {SQLITE_CANTOPEN_ISDIR, "Вместо файла базы данных указана папка"},
};

// SQLite's primary result codes.
const Description kPrimary[] = {
    {SQLITE_ERROR, "Ошибка в запросе к базе данных"},
    {SQLITE_INTERNAL, "Внутренняя ошибка SQLite"},
    {SQLITE_PERM, "Нет прав доступа к файлу базы данных"},
    {SQLITE_ABORT, "Операция с базой данных прервана"},
    {SQLITE_BUSY, "База данных заблокирована"},
    {SQLITE_LOCKED, "Таблица базы данных заблокирована"},
    {SQLITE_NOMEM, "Недостаточно памяти"},
    {SQLITE_READONLY, "Попытка записи в базу данных, доступную только для чтения"},
    {SQLITE_INTERRUPT, "Операция с базой данных прервана"},
    {SQLITE_IOERR, "Ошибка чтения или записи файла базы данных"},
    {SQLITE_CORRUPT, "Файл базы данных повреждён"},
    {SQLITE_NOTFOUND, "Неизвестная операция с базой данных"},
    {SQLITE_FULL, "База данных или диск заполнены"},
    {SQLITE_CANTOPEN, "Не удаётся открыть файл базы данных"},
    {SQLITE_PROTOCOL, "Ошибка протокола блокировки базы данных"},
    {SQLITE_EMPTY, "База данных пуста"},
    {SQLITE_SCHEMA, "Структура базы данных изменилась"},
    {SQLITE_TOOBIG, "Строка или значение слишком велики"},
    {SQLITE_CONSTRAINT, "Нарушено ограничение целостности данных"},
    {SQLITE_MISMATCH, "Несоответствие типов данных"},
    {SQLITE_MISUSE, "Недопустимое обращение к базе данных"},
    {SQLITE_NOLFS, "Файлы такого размера не поддерживаются"},
    {SQLITE_AUTH, "Доступ к базе данных запрещён"},
    {SQLITE_FORMAT, "Неверный формат вспомогательной базы данных"},
    {SQLITE_RANGE, "Номер параметра запроса вне допустимого диапазона"},
    {SQLITE_NOTADB, "Файл не является базой данных"},
    {SQLITE_NOTICE, "Уведомление SQLite"},
    {SQLITE_WARNING, "Предупреждение SQLite"},
};

// Returns nullptr for a code the table lacks, which tells the caller to try the next table or fall
// back to the bare number.
const char* find(const Description* table, size_t n, long code) {
    for (size_t i = 0; i < n; ++i)
        if (table[i].code == code) return table[i].text;
    return nullptr;
}

// SQLite's messages that name what failed, and the same in Russian: %1, %2 are the
// names SQLite's text gives.
struct Named {
    const char* pattern;
    // The placeholder numbers follow the pattern's capturing groups; a group that just lists
    // alternatives is written (?:...) so that it takes no number.
    const char* russian;
};

// Tried from the top, and the first match wins. The constraint entry yields the bare name, since
// the description placed in front of it tells what went wrong.
const Named kNamed[] = {
    {R"re(^no such table: (.+)$)re", "нет таблицы %1"},
    {R"re(^no such column: (.+)$)re", "нет поля %1"},
    {R"re(^table (\S+) has no column named (.+)$)re", "в таблице %1 нет поля %2"},
    {R"re(^ambiguous column name: (.+)$)re", "неоднозначное имя поля %1"},
    {R"re(^no such function: (.+)$)re", "нет функции %1"},
    {R"re(^no such collation sequence: (.+)$)re", "нет порядка сравнения %1"},
    {R"re(^no such index: (.+)$)re", "нет индекса %1"},
    {R"re(^(?:table|index|view) (\S+) already exists$)re", "%1 уже существует"},
    {R"re(^near "(.*)": syntax error$)re", "синтаксическая ошибка рядом с \"%1\""},
    {R"re(^unrecognized token: (.+)$)re", "нераспознанная лексема %1"},
    {R"re(^incomplete input$)re", "запрос не завершён"},
    {R"re(^ESCAPE expression must be a single character$)re", "выражение ESCAPE должно быть одним символом"},
    {R"re(^(\d+) values for (\d+) columns$)re", "%1 значений для %2 полей"},
    {R"re(^(?:UNIQUE|NOT NULL|CHECK|PRIMARY KEY|FOREIGN KEY) constraint failed: (.+)$)re", "%1"},
};

// The names SQLite's text gives, in a Russian sentence; "" for a text that names
// nothing the program knows.
QString namedPart(const QString& text) {
    static const std::vector<std::pair<QRegularExpression, QString>> named = [] {
        std::vector<std::pair<QRegularExpression, QString>> v;
        for (const Named& n : kNamed)
            v.emplace_back(QRegularExpression(QString::fromUtf8(n.pattern)), QString::fromUtf8(n.russian));
        return v;
    }();
    for (const auto& [re, russian] : named) {
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch()) continue;
        QString out = russian;
        // Index 0 is the whole match, so names start at 1. A pattern without groups, such as the
        // one for incomplete input, has a last index of 0 and its sentence is used as it stands.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            out.replace(QStringLiteral("%") + QString::number(i), m.captured(i));
        return out;
    }
    return {};
}

}  // namespace

// For example, SQLITE_CONSTRAINT_UNIQUE (2067) with "UNIQUE constraint failed: t.name" is found in
// the extended table, and the text adds ": t.name" behind that description.
QString SqliteDescription(long code, const QString& sqliteText) {
    const char* russian = find(kExtended, std::size(kExtended), code);
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY.
    if (!russian) russian = find(kPrimary, std::size(kPrimary), code & 0xff);
    const QString description =
        russian ? QString::fromUtf8(russian) : QStringLiteral("Ошибка SQLite %1").arg(code);
    // The patterns are anchored at the start and the end, so stray blanks would break a match or
    // end up in a name.
    const QString names = namedPart(sqliteText.trimmed());
    return names.isEmpty() ? description : description + QStringLiteral(": ") + names;
}

}  // namespace db

}  // namespace tolva
