#include "Program.h"

#include <QApplication>
#include <QEvent>
#include <cstdlib>
#include <string_view>

#include "TfoMain.h"

namespace tarvix {
namespace {

// TARVIX_EXIT_AFTER_STARTUP=1 ends the program once its start-up sequence has run, for
// measuring the start and for unattended checks.
class ExitAfterStartup final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            // Queued, so that it runs after the activation and the sequence inside it.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

bool ExitAfterStartupRequested() {
    const char* value = std::getenv("TARVIX_EXIT_AFTER_STARTUP");
    return value && std::string_view(value) == "1";
}

}  // namespace

int RunProgram(ErrorBoxes& boxes) {
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    SetApplicationErrorBoxes(&boxes);
    std::unique_ptr<TfoMain> foMain;
    try {
        foMain = std::make_unique<TfoMain>(boxes);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    ExitAfterStartup exitAfterStartup;
    if (ExitAfterStartupRequested()) foMain->installEventFilter(&exitAfterStartup);
    foMain->show();
    foMain->activateWindow();
    QApplication::exec();
    return 0;
}

}  // namespace tarvix
