#pragma once
// Switching a window's controls with the current document's editable flag.
#include <QString>
#include <vector>

#include "platform/Controls.h"

namespace tolva {

// The control arrays of a window that band removal moves and that follow the
// editable flag, in the window's order.
using EditableControls = std::vector<vb::ControlArrayBase*>;

// ControlTag: a control whose Tag holds any text is never switched by the editable
// flag; display-only boxes carry this tag, entry buttons their base caption, option
// buttons their code.
inline constexpr const char* kDisplayOnlyTag = "!!!";
inline bool FollowsEditable(const vb::Control& control) { return control.Tag().isEmpty(); }
// A control whose name holds "text" or "comb" (case ignored) is a box: it takes the
// editable or the not-editable background with its switch.
bool TakesBackground(const QString& controlName);

// The background of a box that cannot be edited (224, 224, 224).
constexpr long kNotEditableBack = 0xE0E0E0;
// The background of an editable box: the system's window background.
long EditableBack();

// Every element of every array (perElement set; arrays are always switched element
// by element) follows editable, except those with a Tag; text and combo boxes also
// get the matching background.
void EnableControls(const EditableControls& controls, bool editable, bool perElement = true);
// The same for single controls.
void EnableControls(const std::vector<vb::Control*>& controls, bool editable);

// Hides the identity-document check button of an editable document.
void SetCheckButton(vb::TextBox& codeBox, vb::CommandButton& button);

// Enables the listed boxes (and extra) when the combo has a real choice (ListIndex
// above 0), disables them otherwise; nothing when the combo itself is disabled.
void EnableByCombo(vb::ComboBox& combo, vb::ControlArrayBase& array, const QString& posList,
                   vb::Control* extra = nullptr);
// The same for one control.
void EnableByCombo(vb::ComboBox& combo, vb::Control& control, vb::Control* extra = nullptr);

}  // namespace tolva
