#pragma once
// Services of the input forms around saving and the appendix sheets: the save
// command and its message, the state a save writes, the date of the newer form
// layouts, the table of each appendix kind, and the declared and entered numbers of
// sheets with the marks of the entry buttons.
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/Controls.h"

namespace tolva {

// The two elements of a form's save-command array: the save command and a second
// one, designed beside it and hidden.
enum SaveCommandElement { kSaveCommand = 0, kSecondSaveCommand = 1 };
// The save command becomes "   &Сохранить   "; the second one is hidden.
void SetupSaveMenu(vb::ControlArray<vb::CommandButton>& saveCommands);
// "Информация сохранена."
void SaveDoneMessage(bool permanent = false);
// The registration state every save writes into the document header: saved for
// further editing (RegistrationState::SavedTemporarily).
QString SostRegCode(bool permanent = false);
// Documents dated on or after it are filled on the newer form layouts.
QDate NewFormsDate();

// The table that holds the rows of an appendix kind; "" for a kind outside the table.
QString GetPrilTable(long kind);
// The field of that table that holds the row kind ("" where the table has none).
QString GetPrilKindField(long kind);

// Places 2k and 2k + 1 of the list are the declared and entered boxes of kind k.
// parity -1: every place; 0 or 1: only the even or only the odd places.
void ShowPrilCounts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, int parity,
                    const QVector<long>& kinds);
// The declared number of every visible declared box, as the count of kind i. A number
// that is not a count of sheets (above 32767) is refused with a message. True when
// every store succeeded; a failure does not stop the later ones.
bool SavePrilCounts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, const QVector<long>& kinds);
// Marks every listed entry button by whether its kind has rows in the document.
void MarkPrilButtons(vb::ControlArray<vb::CommandButton>& buttons, const QString& posList,
                     const QVector<long>& kinds);

}  // namespace tolva
