#include "forms/EntryTargets.h"

#include "formkit/InputForm.h"

namespace tolva {

void RegisterEntryTargets() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace tolva
