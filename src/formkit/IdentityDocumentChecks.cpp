#include "formkit/IdentityDocumentChecks.h"

#include <algorithm>

#include "formkit/ControlHelpers.h"
#include "data/Database.h"
#include "formkit/CheckRun.h"

#include "platform/VbString.h"

namespace tolva {

namespace {

const QString kDashMessage = QStringLiteral(" Отсутствует тире в разделении римских цифр в серии");
const QString kRomanMessage = QStringLiteral(" Неизвестные символы в написании римских цифр ");
const QString kLengthMessage =
    QStringLiteral("  Число символов в маске не соответсвтует введенному числу символов. Маска ввода: ");
const QString kPositionMessage = QStringLiteral(" Серия и номер не соответствует виду документа. Маска ввода: ");
const QString kRomanChars = QStringLiteral("1УуХхЛлСсТтНнШшШшIiVvXxLlCcYyTH");

// The character at 1-based position k, or "" past the end.
QString charAt(const QString& text, int k) { return k >= 1 && k <= text.size() ? text.mid(k - 1, 1) : QString(); }

// The mask of a document kind, trimmed; "" when it has none or there is no such kind.
// False when the reference table cannot be read.
bool readMask(long id, QString& mask) {
    RsHandle rs;
    if (!OpenRs(rs, QStringLiteral("select Mask from SpDUL where id = ?"), {static_cast<qlonglong>(id)})) {
        CloseRs(rs);
        return false;
    }
    mask.clear();
    try {
        if (!rs->atEOF()) mask = rs->field(QStringLiteral("Mask")).text().trimmed();
    } catch (const VbError&) {
        CloseRs(rs);
        return false;
    }
    CloseRs(rs);
    return true;
}

}  // namespace

void CheckDocument(vb::ControlArray<vb::TextBox>& texts, const QString& textList,
                   vb::ControlArray<vb::Label>& labels, const QString& labelList) {
    CheckTexts(true, texts, textList, labels, labelList);
    const PositionList boxes = PosListOf(textList, QStringLiteral("[KEP_CheckFields.CheckDocument]"));
    if (boxes.size() < 3) return;
    const long code = static_cast<long>(Val(texts(boxes[0]).Text()));
    if (code == 0) return;
    QString mask;
    if (!readMask(code, mask)) return;
    const QString reason = CheckDocMask(texts(boxes[1]).Text(), texts(boxes[2]).Text(), mask);
    if (!reason.isEmpty()) AddError(reason);
}

QString CheckDocMask(const QString& series, const QString& number, const QString& mask) {
    const QString text = number.isEmpty() ? series : series + QLatin1Char(' ') + number;
    const int maskLen = static_cast<int>(mask.size());
    if (mask.startsWith(QLatin1Char('R'))) {
        const int p = CharPos(QStringLiteral("-"), text);
        if (p <= 1) return kDashMessage;
        if (!IsRomanSeries(text.left(p - 1))) return kRomanMessage;
        if (text.size() - p != maskLen - 2) return kLengthMessage + mask;
        for (int i = 3; i <= maskLen; ++i)
            if (!MaskCharMatches(charAt(mask, i), charAt(text, p + i - 2))) return kPositionMessage + mask;
        return QString();
    }
    const bool shorter = mask.startsWith(QLatin1Char('S'));
    if ((shorter && maskLen < text.size()) || (!shorter && maskLen != text.size())) return kLengthMessage + mask;
    for (int i = 1; i <= maskLen; ++i)
        if (!MaskCharMatches(charAt(mask, i), charAt(text, i))) return kPositionMessage + mask;
    return QString();
}

bool MaskCharMatches(const QString& maskChar, const QString& textChar) {
    if (maskChar.isEmpty()) return true;
    const char16_t m = maskChar.at(0).unicode();
    const bool any = textChar.isEmpty() ? false : true;
    const char16_t t = any ? textChar.at(0).unicode() : 0;
    switch (m) {
        case u'9': return any && t >= u'0' && t <= u'9';
        case u'0': return any && t == u'0';
        case u'Б': return any && ((t >= u'А' && t <= u'Я') || (t >= u'а' && t <= u'я'));
        case u' ': return any && t == u' ';
        default: return true;
    }
}

bool IsRomanSeries(const QString& text) {
    for (QChar c : text)
        if (!kRomanChars.contains(c)) return false;
    return true;
}

int CharPos(const QString& ch, const QString& text) {
    if (ch.isEmpty()) return 0;
    return static_cast<int>(text.indexOf(ch)) + 1;
}

short CheckPassportNumber(const QString&, const QString&) { return 1; }

}  // namespace tolva

namespace tolva {
bool SubdivisionCodeAccepted(const QString& first, const QString& second) {
    if (first.isEmpty() && second.isEmpty()) return true;
    const auto threeDigits = [](const QString& t) {
        return t.size() == 3 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return threeDigits(first) && threeDigits(second);
}
}  // namespace tolva
