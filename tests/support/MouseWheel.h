#pragma once

#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace tarvix::test {

// Turns the mouse wheel over the middle of `control` by `notches`, one event per notch:
// positive away from the operator (a list steps up), negative towards. The turns enter
// through the window system, as a real wheel's do, so the toolkit gives the focus by the
// wheel and passes an ignored turn on to the parents as it does for the operator.
inline void TurnWheel(QWidget& control, int notches) {
    QWidget* window = control.window();
    const QPoint middle = control.rect().center();
    const QPointF local(control.mapTo(window, middle));
    const QPointF global(control.mapToGlobal(middle));
    const QPoint notch(0, notches > 0 ? 120 : -120);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local, global, QPoint(),
                                                 notch);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    QApplication::processEvents();
}

// Counts the wheel turns that reach a widget, its own and those its children passed on.
class WheelTurnsSeen final : public QObject {
public:
    explicit WheelTurnsSeen(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Wheel) ++count;
        return false;
    }
};

}  // namespace tarvix::test
