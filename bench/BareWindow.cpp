// A plain toolkit window that ends at its first activation, the way the panel does with
// TARVIX_EXIT_AFTER_STARTUP=1: the floor for the program's start time and peak memory.
#include <QApplication>
#include <QEvent>
#include <QWidget>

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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(438, 597);
    QuitAtActivation quitAtActivation;
    window.installEventFilter(&quitAtActivation);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
