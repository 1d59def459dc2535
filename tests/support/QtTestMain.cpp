// Test entry for tests that drive Qt widgets: one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Program.h"

int main(int argc, char* argv[]) {
    // Offscreen unless the run asks for a real display (the desktop tests do).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Scaled as the program is.
    tarvix::PrepareScaling();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
