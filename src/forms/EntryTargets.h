#pragma once
// The sheets, dialogs and look-ups that the input forms' buttons open, handed to the
// form engine once.
namespace tolva {

// Hands every built sheet, dialog and look-up to the form engine (again, when a
// test has replaced one).
void RegisterEntryTargets();

}  // namespace tolva
