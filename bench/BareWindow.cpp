// A plain toolkit window that ends at its first activation, the way the panel does with
// TARVIX_EXIT_AFTER_STARTUP=1: the floor for the program's start time and peak memory.
// With --one-label it shows one line of text, which costs the font database and a font:
// the floor for any window with text.
#include <QApplication>
#include <QEvent>
#include <QLabel>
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
    if (QApplication::arguments().contains(QStringLiteral("--one-label"))) {
        new QLabel(QStringLiteral("Frequency"), &window);
    }
    QuitAtActivation quitAtActivation;
    window.installEventFilter(&quitAtActivation);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
