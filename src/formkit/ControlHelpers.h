#pragma once
// The small recurring work on controls: Enter as Tab, option rows, codes between
// combos and code boxes, clearing and filling boxes, completing a typed combo text.
#include <QString>
#include <functional>

#include "platform/Controls.h"
#include "platform/VbString.h"

namespace tolva {

namespace vb { class Form; }

void EnterToNext(vb::Form& window, int& keyCode);
void SwapPair(vb::Control& a, vb::Control& b, int centred = 0);
void SwapControls(int centred, vb::ControlArrayBase& controls);
void AlignTops(const vb::Control& control, vb::ControlArrayBase& controls);
void BuildOptions(vb::ControlArray<vb::OptionButton>& options, const QString& captions,
                  const QString& codes, bool proportional);
void TextToPicker(vb::TextBox& text, vb::DatePicker& picker);
void PrefixWithCombo(vb::TextBox& text, vb::ComboBox& combo);
void ComboToText(vb::ComboBox& combo, vb::TextBox& codeBox);
void ClearTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList);
void OptionByTag(vb::ControlArray<vb::OptionButton>& options, vb::TextBox& codeBox);
void SelectByCode(vb::ComboBox& combo, const QString& code, bool byText = false);
void ComboAutoComplete(vb::ComboBox& combo, int keyCode);
// Every combo of the array runs changed(its index) when clicked and when its text
// changes (handlers Combo1_Click(i), Combo1_Change(i) of the window), and completes
// the typed text from its list as keys come up.
void ConnectCombos(vb::ControlArray<vb::ComboBox>& combos, QObject* window, const std::function<void(int)>& changed);
void FillTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, const QString& value);
void ColorTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, long backColor,
                long foreColor);
void ShowByCheck(const vb::CheckBox& check, vb::ControlArrayBase& controls);
// Kept for the sheets and dialogs that call it on start and on a label's double click.
void EditLabels(vb::ControlArray<vb::Label>& labels, int mode);

// The parsed position list. An entry that cannot be an index is written to the log
// and shown under the caller's log tag, and the list comes back empty.
PositionList PosListOf(const QString& list, const QString& logTag);

}  // namespace tolva
