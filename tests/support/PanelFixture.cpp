#include "tests/support/PanelFixture.h"

#include <QApplication>
#include <QElapsedTimer>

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
}

void PanelFixture::ProcessEvents(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

}  // namespace tarvix::test
