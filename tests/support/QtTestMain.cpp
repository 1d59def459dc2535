// Test entry for tests that drive Qt widgets: one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Program.h"

int main(int argc, char* argv[]) {
    // Offscreen unless the run asks for a real display (the desktop tests do).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's offscreen screen has no density of its own and reports Qt's fallback of 100 dpi,
    // which the scaling below turns into a factor of 100/96: the window and every picture
    // would be drawn for a screen of 104 %. Qt 6's offscreen screen, like Windows at 100 %,
    // has 96, so that a run at QT_SCALE_FACTOR=2 is at exactly 2. A run that names its own
    // density keeps it.
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")) &&
        qEnvironmentVariableIsEmpty("QT_FONT_DPI")) {
        qputenv("QT_FONT_DPI", "96");
    }
#endif
    // Scaled as the program is.
    tarvix::PrepareScaling();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
