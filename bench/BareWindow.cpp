// A plain toolkit window that ends at its first activation, the way the panel does with
// TARVIX_EXIT_AFTER_STARTUP=1: the floor for the program's start time and peak memory.
// With --one-label it shows one line of text, which costs the font database and a font:
// the floor for any window with text.
// With --stay it stays until closed: the floor for what a window costs while it waits. With
// --tray as well, minimising hides it behind an icon in the notification area, as the panel does.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

class QuitAtActivation final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Hides the window behind a tray icon once the toolkit has finished minimising it.
class HideToTrayAtMinimise final : public QObject {
public:
    explicit HideToTrayAtMinimise(QWidget& window) : window_(window) {
        QPixmap icon(16, 16);
        icon.fill(Qt::darkBlue);
        tray_.setIcon(QIcon(icon));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                tray_.show();
                window_.hide();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    QSystemTrayIcon tray_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(438, 597);
    if (arguments.contains(QStringLiteral("--one-label"))) {
        new QLabel(QStringLiteral("Frequency"), &window);
    }
    QuitAtActivation quitAtActivation;
    // Made only when asked for: the tray's machinery is no part of the start's floor.
    std::unique_ptr<HideToTrayAtMinimise> hideToTray;
    if (arguments.contains(QStringLiteral("--tray"))) {
        hideToTray = std::make_unique<HideToTrayAtMinimise>(window);
        window.installEventFilter(hideToTray.get());
    }
    if (!arguments.contains(QStringLiteral("--stay"))) window.installEventFilter(&quitAtActivation);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
