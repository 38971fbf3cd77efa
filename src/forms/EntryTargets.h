#pragma once
// The sheets, dialogs and look-ups that the input forms' buttons open, handed to the
// form engine once.
namespace tolva {

void RegisterEntryTargets();

}  // namespace tolva
