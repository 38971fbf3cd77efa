// The test main of the layers with windows: the program's own application object
// (which installs the seams' real implementation), and scripted windows.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "support/ScriptedUi.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object, so that events reach the windows as they do in the program.
    tolva::vb::Application app(argc, argv);
    ScriptedUi::windowScripts = &ScriptedUi::scriptWindows;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
