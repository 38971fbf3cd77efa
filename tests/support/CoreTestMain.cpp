// The test main of the layers without widgets (the core, data, print, export, the
// database): an application object of Qt Core alone, and no real windows behind the
// seams, so a box the test does not answer is never shown to anybody.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
