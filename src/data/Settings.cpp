#include "data/Settings.h"

ProgramSettingsData& ProgramSettings() {
    static ProgramSettingsData settings;
    return settings;
}
