#pragma once
// KEP_PRILS: the bookkeeping a document carries besides its rows: the declared and
// entered numbers of appendix sheets (VxodPril), the flags of the sections that hold
// data (VxodForm), the entered marks of the entry buttons, and the catalogue row's
// name and check outcome. All work on the current document and the shared
// connection, so that a caller's open transaction covers them.
#include <QString>
#include <QVector>

#include "platform/Controls.h"

namespace tolva {

// Declared: the declared count, "" when it is 0 or missing. Entered: the entered
// count in decimal, "0" when missing.
QString ReadPrilCount(long kind, bool declared);
// Stores the count as the declared (num2) or entered (num1) number of the kind,
// adding the row when it is missing.
bool WritePrilCount(long kind, short count, bool declared);
// Replaces the document's section flags: one row (TextQ "1") for every pair
// (button index, section number) whose button shows the entered mark. A failed
// delete of the old flags fails it.
bool CheckButtWrite(vb::ControlArray<vb::CommandButton>& buttons, const QVector<int>& pairs);
// One flag row for every check box: section k gets the value (0, 1, 2) of box k.
bool CheckWrite(vb::ControlArray<vb::CheckBox>& checks);
// The stored flags into the check boxes; boxes without a row keep their values.
bool CheckRead(vb::ControlArray<vb::CheckBox>& checks);
// Entered: bold, not underlined, "--=" done "=--"; otherwise regular with the base
// caption. Empty captions come from the button's tag; a done caption "Ввести" reads
// "Введено". A null button: nothing.
void MarkButton(vb::CommandButton* button, bool entered, const QString& baseCaption = QString(),
                const QString& doneCaption = QString());
// Whether the entry button shows the entered mark (its bold, set by MarkButton): what
// the checks, the section flags and the exclusive buttons read.
inline bool HasEnteredMark(const vb::CommandButton& button) { return button.FontBold(); }
// Whether the kind's table holds rows of the current document; marks the button so.
bool MarkPrilButton(vb::CommandButton* button, long kind);
// An entered button disables the other (the first wins when both are entered).
void ExclusiveButtons(vb::CommandButton& first, vb::CommandButton& second);
// A null box: nothing.
void SetCountText(vb::TextBox* box, long count);
// The catalogue row's Name (at most 255 characters) and NoErr, and DtZap with the
// date and time of the save; the row is added when missing. Runs on the shared
// connection, inside the caller's transaction when one is open.
bool SaveKatalogName(long idReg, const QString& name, int noErr);
// Marks the catalogue row as not checked (NoErr false), its name as it is: what a
// save leaves that was rolled back. Logged, not shown, when it fails.
bool ClearKatalogNoErr(long idReg);

}  // namespace tolva
