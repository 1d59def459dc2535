#include "tests/support/PanelFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace tarvix::test {

TfoMain& PanelFixture::Create() {
    window = std::make_unique<TfoMain>(playoutClock);
    return *window;
}

TfoMain& PanelFixture::Start() {
    if (!window) Create();
    window->show();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window->StartupDone() && timer.elapsed() < 5000) ProcessEvents(5);
    EXPECT_TRUE(window->StartupDone()) << "the window was never activated";
    return *window;
}

void PanelFixture::Close() {
    window->close();
    // Closing asks the application to quit, meant for its loop, which a test does not run. Qt 5
    // keeps that request and ends every event loop started later at once (a menu's, a
    // dialog's); running the application's loop for one pass takes the request back, as the
    // program's own loop would have.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

void PanelFixture::ProcessEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

}  // namespace tarvix::test
