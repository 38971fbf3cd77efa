#pragma once
// Checks of a person's identity document: the kind code, the series and the number
// are required, and the series and number must fit the mask of the document kind.
//
// Mask language, one mask character per character of "series number" (the series
// alone when the number is empty): "9" a digit, "0" the digit zero, "Б" a Cyrillic
// letter А-Я or а-я (not Ё/ё), " " a blank, any other character anything, also
// no character at all. A mask beginning with "R" asks for a Roman series, a dash
// and then (mask length - 2) characters matched by mask characters 3, 4, ...; one
// beginning with "S" allows a shorter text; any other mask a text of its length.
#include <QString>

#include "platform/Controls.h"

namespace tolva {

// The list's entries 0, 1 and 2 name the kind code, series and number boxes; further
// entries further required boxes. A mask mismatch adds its line without a red mark.
void CheckDocument(vb::ControlArray<vb::TextBox>& texts, const QString& textList,
                   vb::ControlArray<vb::Label>& labels, const QString& labelList);
// "" when the series and number fit the mask, else the reason (with the mask).
QString CheckDocMask(const QString& series, const QString& number, const QString& mask);
// textChar may be empty (a position past the end of the text).
bool MaskCharMatches(const QString& maskChar, const QString& textChar);
bool IsRomanSeries(const QString& text);
// 1-based position of the first occurrence; 0 when there is none.
int CharPos(const QString& ch, const QString& text);
// The acceptance answer of a passport number: 1 for every input.
short CheckPassportNumber(const QString& series, const QString& number);

}  // namespace tolva

namespace tolva {
// The subdivision code of an identity document, typed in two parts: accepted when
// both parts are empty or each holds three digits.
bool SubdivisionCodeAccepted(const QString& first, const QString& second);
inline const QString kSubdivisionCodeMessage = QStringLiteral("Код подразделения: в каждой части три цифры.");
}  // namespace tolva
