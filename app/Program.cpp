#include "app/Program.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/OneCopy.h"
#include "app/Text8.h"
#include "app/TfoMain.h"
#include "card/CardFailure.h"

namespace tarvix {
namespace {

// The exit status of an unattended run that showed an error box.
constexpr int kBoxShownStatus = 1;

// TARVIX_EXIT_AFTER_STARTUP=1 ends the program once its start-up sequence has run, for
// measuring the start and for unattended checks.
class ExitAfterStartup final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            // Queued twice, so that it runs after the activation, the sequence inside it and
            // what the sequence queued in turn (the playout link's start).
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

bool ExitAfterStartupRequested() {
    const char* value = std::getenv("TARVIX_EXIT_AFTER_STARTUP");
    return value && std::string_view(value) == "1";
}

// The boxes of an unattended run. Nobody is there to read a box or to close it, so each box's
// text also goes to standard error, written before the box is shown, the box closes itself
// once it is up, and the run remembers that there was one.
class UnattendedErrorBoxes final : public ErrorBoxes {
public:
    explicit UnattendedErrorBoxes(ErrorBoxes& shown) : shown_(shown) {}

    void Show(const std::string& text) override {
        Report(QStringLiteral("Error"), FromText8(text));
        shown_.Show(text);
    }
    void ShowApplicationError(const QString& text) override {
        Report(QString::fromLatin1(kApplicationTitle), text);
        shown_.ShowApplicationError(text);
    }

    bool AnyShown() const { return anyShown_; }

private:
    void Report(const QString& caption, const QString& text) {
        anyShown_ = true;
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
        std::fflush(stderr);
        // Queued, so that it runs in the box's own loop. The fatal boxes come before the
        // message loop, where the end of the start-up sequence would never close them.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
            },
            Qt::QueuedConnection);
    }

    ErrorBoxes& shown_;
    bool anyShown_ = false;
};

}  // namespace

void PrepareScaling() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does both always.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    // 125 % is 1.25, not 1: the window keeps its proportions to everything else on the screen.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int RunProgram(ErrorBoxes& boxes) {
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    const bool unattended = ExitAfterStartupRequested();
    UnattendedErrorBoxes reportingBoxes(boxes);
    ErrorBoxes& programBoxes = unattended ? reportingBoxes : boxes;
    SetApplicationErrorBoxes(&programBoxes);
    const auto exitStatus = [&reportingBoxes](int status) {
        return reportingBoxes.AnyShown() ? kBoxShownStatus : status;
    };
    // Declared first, so that it goes last: the copy stops listening before the window goes.
    std::unique_ptr<TfoMain> foMain;
    // Before the window, whose creation loads the card's library.
    auto claim = ClaimRunningCopyOrHandOver(programBoxes);
    if (const int* handedOver = std::get_if<int>(&claim)) return exitStatus(*handedOver);
    const auto& runningCopy = std::get<std::unique_ptr<RunningCopy>>(claim);
    ExitAfterStartup exitAfterStartup;
    try {
        foMain = std::make_unique<TfoMain>();
        if (unattended) foMain->installEventFilter(&exitAfterStartup);
        ShowWindowOnRequest(*runningCopy, *foMain);
        foMain->show();
        foMain->activateWindow();
        QApplication::exec();
        RethrowHandlerFailure();
    } catch (const CardFailure& failure) {
        // The one place that shows such a failure. What the failure holds (the card, the
        // library) goes when this handler ends, after the box; the window, if any, after that.
        programBoxes.Show(failure.Text());
        return exitStatus(0);
    }
    return exitStatus(0);
}

}  // namespace tarvix
