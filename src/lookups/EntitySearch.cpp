/*
 * Finds a legal entity by registration number, INN and KPP and copies the newest matching row into
 * the caller's text boxes. BuildSearchWhere checks the three values and makes the statement,
 * openSearch runs it, and FieldsToText writes each box named by the caller's position list.
 * SearchUL fills six basic fields; the two searches with addresses share searchWithAddress and
 * differ in the table read and a few fields. These searches return true only after a row was
 * copied, and a VbError caught on the way is logged and shown.
 */
#include "lookups/EntitySearch.h"

#include <QDate>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "data/ProgramLog.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

const QString kNoParameter = QStringLiteral("Корректно не задан ни один параметр для поиска!");
const QString kNotFound = QStringLiteral("Юридическое лицо не найдено!");
// Only the first row of a result is read, so this order decides which record wins; idReg settles
// rows with the same DtZap. The leading blank separates it from the conditions before it.
const QString kNewestFirst = QStringLiteral(" ORDER BY DtZap DESC, idReg DESC");
// A registration number of the register before this day is the entity's own.
const QDate kRegisterStart(2002, 7, 1);

// Box of one position: "*" (or nothing) is no box.
int boxOf(const QString& position) {
    const QString p = trimBlanks(position);
    if (p.isEmpty() || p == QLatin1String("*")) return kNoBox;
    return static_cast<int>(Val(p));
}

// Writes one box from the current row: the fields of the list ("|"-joined) put
// together in order. A name's pieces are joined as stored and then trimmed as a
// whole, so that no blank inside a word is lost.
void FieldsToText(vb::ControlArray<vb::TextBox>& Txt, int box, db::Recordset& rs, const QString& fieldList) {
    // Skipping here lets callers go through their full field lists without asking which boxes
    // exist.
    if (box == kNoBox) return;
    QString value;
    // Pieces "ABC " and "DEF" give "ABC DEF"; trimmed one by one they would give "ABCDEF".
    for (const QString& f : fieldList.split(QLatin1Char('|'))) value += rs.field(f).text();
    Txt(box).setText(trimBlanks(value));
}

// Opens the search; false when there was nothing to search for, the query failed or
// no row was found (then the "not found" box unless silent).
bool openSearch(RsHandle& rs, const QString& ogrn, const QString& inn, const QString& kpp, const QString& head,
                const QString& tail, int silent) {
    const SearchStatement st = BuildSearchWhere(ogrn, inn, kpp, head, tail);
    // BuildSearchWhere has already told the user why, whatever silent says: silent holds back only
    // the "not found" box.
    if (st.sql.isEmpty()) return false;
    if (!OpenRs(rs, st.sql, st.params)) return false;
    if (IsEmptyRs(rs)) {
        if (!silent) ShowPlain(kNotFound);
        return false;
    }
    return true;
}

// The boxes of a search with addresses, greyed from construction to destruction.
class GreyedBoxes {
public:
    // Takes the box array by reference, so the array must outlive this object; the position list
    // is copied. The destructor sets the ordinary window colours, not colours remembered from
    // before.
    GreyedBoxes(vb::ControlArray<vb::TextBox>& txt, const QString& posList) : txt_(txt), posList_(posList) {
        ColorTexts(txt_, posList_, vb::kSysButtonFace, vb::kSysWindowText);
    }
    ~GreyedBoxes() {
        // A destructor is noexcept by default, so an exception leaving it would end the program,
        // even outside stack unwinding.
        try {
            ColorTexts(txt_, posList_, vb::kSysWindow, vb::kSysWindowText);
        } catch (...) {
        }
    }
    GreyedBoxes(const GreyedBoxes&) = delete;
    GreyedBoxes& operator=(const GreyedBoxes&) = delete;

private:
    vb::ControlArray<vb::TextBox>& txt_;
    QString posList_;
};

// Founders reads VxodUL, limited to VidUchr = 1; Headers reads GSob.
enum class Source { Founders, Headers };

// The elements of a search-with-address position list, in order.
enum AddressElement {
    // The values are indexes into the caller's position list, so renumbering or inserting one
    // shifts the boxes of every caller.
    kOgrnAt = 0, kInnAt = 1, kKppAt = 2, kIndexAt = 3, kRegionAt = 4, kDistrictAt = 5, kCityAt = 6, kSettlementAt = 7,
    kStreetAt = 8, kHouseAt = 9, kBuildingAt = 10, kFlatAt = 11, kNameAt = 12, kOpfAt = 13, kRegDateAt = 14,
    kRegOrgAt = 15, kRegNumAt = 16, kPhoneCodeAt = 17, kPhoneAt = 18, kFaxAt = 19
};

// Copies one row with its address. Fields common to both tables are written first, then those that
// depend on the source.
bool searchWithAddress(Source source, const QString& ogrn, const QString& inn, const QString& kpp,
                       vb::ControlArray<vb::TextBox>& Txt, const QString& posList, int silent) {
    const QString tag = source == Source::Founders ? QStringLiteral("[K_Search.SearchUchrUL]")
                                                   : QStringLiteral("[K_Search.SearchULWithAdr]");
    // Declared outside the try block so that the handler can still close it.
    RsHandle rs;
    try {
        // Lives inside the try block: on an error the boxes get their colours back before the
        // handler shows its message.
        GreyedBoxes greyed(Txt, posList);
        // PosListOf gives numbers; ToStringArray turns them back into text, with "*" for no box,
        // which boxOf understands.
        const QStringList pos = ToStringArray(PosListOf(posList, tag).indices);
        // A list shorter than the enum is allowed: elements past its end count as no box.
        const auto box = [&](int element) { return element < pos.size() ? boxOf(pos[element]) : kNoBox; };
        const bool founders = source == Source::Founders;
        const QString head = founders ? QStringLiteral("SELECT * FROM VxodUL WHERE ")
                                      : QStringLiteral("SELECT * FROM GSob WHERE ");
        // Both tails directly follow the last condition. The one starting with AND relies on
        // BuildSearchWhere putting at least one condition after WHERE.
        const QString tail = founders ? QStringLiteral(" AND VidUchr = 1") + kNewestFirst : kNewestFirst;
        if (!openSearch(rs, ogrn, inn, kpp, head, tail, silent)) return false;
        db::Recordset& r = *rs;
        const QString name = founders ? QStringLiteral("Name|NameP1|NameP2|NameP3")
                                      : QStringLiteral("NameP|NameP1|NameP2|NameP3");
        const struct {
            AddressElement element;
            const char* field;
        } common[] = {
            {kOgrnAt, "OsnRegNum"}, {kInnAt, "INN"},       {kKppAt, "KPP"},         {kRegionAt, "IdRegion"},
            {kDistrictAt, "IdRaion"}, {kCityAt, "IdGorod"}, {kSettlementAt, "IdNasP"}, {kStreetAt, "IdStreet"},
            {kHouseAt, "Dom"},      {kBuildingAt, "Korp"}, {kFlatAt, "Kvart"},      {kOpfAt, "IdOpf"},
            {kRegDateAt, "DtReg"},  {kRegOrgAt, "IdRegOrg"},
        };
        for (const auto& [element, field] : common) FieldsToText(Txt, box(element), r, QString::fromLatin1(field));
        FieldsToText(Txt, box(kNameAt), r, name);
        if (founders) {
            FieldsToText(Txt, box(kIndexAt), r, QStringLiteral("Indeks"));
            FieldsToText(Txt, box(kRegNumAt), r, QStringLiteral("RegNum"));
            FieldsToText(Txt, box(kPhoneCodeAt), r, QStringLiteral("KodGorod"));
            FieldsToText(Txt, box(kPhoneAt), r, QStringLiteral("Telefon"));
            FieldsToText(Txt, box(kFaxAt), r, QStringLiteral("fax"));
        } else {
            // A header keeps no postal index: the caller's index of another address
            // must not stay beside the address copied.
            if (box(kIndexAt) != kNoBox) Txt(box(kIndexAt)).setText(QString());
            // A missing registration date is no date before the register began.
            const QVariant dt = r.field(QStringLiteral("DtReg")).Value();
            // Strictly before the start day: with 30 June 2002 the number is copied, with 1 July
            // 2002 it is not.
            if (!dt.isNull() && dt.toDate().isValid() && dt.toDate() < kRegisterStart)
                FieldsToText(Txt, box(kRegNumAt), r, QStringLiteral("RegNum"));
        }
        CloseRs(rs);
        return true;
    } catch (const VbError& e) {
        CloseRs(rs);
        LogError(tag, e, LogMode::WriteAndShow);
        return false;
    }
}

}  // namespace

// One value of sufficient length is enough: 10 characters for INN, 13 for the registration number
// or 9 for KPP. Otherwise it shows a message and returns an empty statement. Once one passes,
// every value that is not empty becomes a condition, short ones included. INN and KPP alone give
// "INN = ? AND KPP = ?" between head and tail.
SearchStatement BuildSearchWhere(const QString& ogrn, const QString& inn, const QString& kpp, const QString& head,
                                 const QString& tail) {
    const QString o = trimBlanks(ogrn), i = trimBlanks(inn), k = trimBlanks(kpp);
    if (i.size() < 10 && o.size() < 13 && k.size() < 9) {
        ShowPlain(kNoParameter);
        return {};
    }
    QStringList conditions;
    SearchStatement st;
    // Condition and parameter are added together, which keeps the values in the order of their
    // question marks.
    const auto add = [&](const QString& value, const char* column) {
        if (value.isEmpty()) return;
        conditions << QString::fromLatin1(column) + QStringLiteral(" = ?");
        st.params << value;
    };
    add(o, "OsnRegnum");
    add(i, "INN");
    add(k, "KPP");
    st.sql = head + conditions.join(QStringLiteral(" AND ")) + tail;
    return st;
}

bool SearchUL(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt, const QString& posList,
              int silent, const QString& delim) {
    RsHandle rs;
    try {
        if (!openSearch(rs, ogrn, inn, kpp, QStringLiteral("SELECT * FROM GSob WHERE "), kNewestFirst, silent))
            return false;
        // Split as it stands, without PosListOf, so each element must be a single position or "*";
        // the range form with "-" is not expanded here.
        const QStringList pos = posList.split(delim.isEmpty() ? QStringLiteral("|") : delim);
        // In the order of the caller's positions; a shorter list simply leaves the later fields
        // out.
        const char* const fields[] = {"OsnRegNum", "INN", "KPP", "NameP|NameP1|NameP2|NameP3", "IdOpf", "DtReg"};
        for (int e = 0; e < 6 && e < pos.size(); ++e) FieldsToText(Txt, boxOf(pos[e]), *rs, QString::fromLatin1(fields[e]));
        CloseRs(rs);
        return true;
    } catch (const VbError& e) {
        CloseRs(rs);
        LogError(QStringLiteral("[K_Search.SearchUL]"), e, LogMode::WriteAndShow);
        return false;
    }
}

bool SearchUchrUL(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt,
                  const QString& posList, int silent) {
    return searchWithAddress(Source::Founders, ogrn, inn, kpp, Txt, posList, silent);
}

bool SearchULWithAdr(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt,
                     const QString& posList, int silent) {
    return searchWithAddress(Source::Headers, ogrn, inn, kpp, Txt, posList, silent);
}

bool SearchULCommonBase(const QString&, vb::ControlArray<vb::TextBox>&, const QString&, int) { return false; }

// The values 3, kNoBox, 7 become "3", "*", "7".
QStringList ToStringArray(const QVector<int>& values) {
    QStringList out;
    out.reserve(values.size());
    for (int v : values) out << (v == kNoBox ? QStringLiteral("*") : QString::number(v));
    return out;
}

// An empty result means that no row was found or reading failed; a row without IdUl gives "0", so
// callers can tell the two apart.
QString GetIdUlByRegNum(const QString& regNum) {
    RsHandle rs;
    QString out;
    if (OpenRs(rs, QStringLiteral("SELECT IdUl FROM GosReg WHERE RegNum = ?"), {regNum})) {
        try {
            if (!rs->atEOF()) out = QString::number(FieldLong(rs, QStringLiteral("IdUl"), 0));
        } catch (const VbError& e) {
            // Written to the log only, without a message to the user, unlike the searches above.
            LogError(QStringLiteral("[K_Search.GetIdUlByRegNum]"), e, LogMode::Write);
        }
    }
    CloseRs(rs);
    return out;
}

}  // namespace tolva
