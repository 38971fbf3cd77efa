#pragma once
// Whether what a window shows fits where it is shown: every caption of its labels,
// buttons, option buttons, check boxes, frames and tabs, the text of its boxes, the
// column headers of its grids and lists, the dates of its date pickers, the bold
// entered caption of an entry button, and the MaxLength-worth of digits of a code box
// (an OGRN's 13). The text is measured with the control's own font and the style's
// own margins, as the control draws it.
#include <QString>
#include <QStringList>
#include <QWidget>

namespace textfit {

// The longest code box whose MaxLength-worth of digits must show: the identifiers
// (INN 12, OGRN 13, OGRNIP 15), the postal index, the classifier codes.
constexpr int kLongestCode = 15;

// One line for each control that cuts its text: "Label1(3) «…»: needs 120 px, has 96".
// Hidden controls (their own flag, or a hidden frame they stand in) are left out.
QStringList CutTexts(const QWidget& window);

}  // namespace textfit
