#include "app/controls/TVrTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

#include "app/controls/PlainTip.h"
#include "platform/TrayTip.h"

namespace tarvix {

TVrTrayIcon::TVrTrayIcon(const QIcon& icon, QObject* parent) : QObject(parent), icon_(icon) {
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    QApplication::instance()->installEventFilter(this);
}

void TVrTrayIcon::SetHint(const QString& hint) {
    hint_ = hint;
    const QString shown = hint.left(kShownHintLength);
    // The hint holds PS00 as typed or stored: plain text, never markup.
    icon_.setToolTip(ToolkitDrawsTrayTip() ? PlainTip(shown) : shown);
}

void TVrTrayIcon::ShowIcon() {
    icon_.show();
}

void TVrTrayIcon::HideIcon() {
    icon_.hide();
}

bool TVrTrayIcon::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TVrTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    // The toolkit reports a double click of the left button only; two clicks of the same
    // other button within the double-click time count as a double click too.
    const bool secondClick = reason == lastClick_ && sinceLastClick_.isValid() &&
                             sinceLastClick_.elapsed() <= QApplication::doubleClickInterval();
    if (reason == QSystemTrayIcon::DoubleClick || secondClick) {
        lastClick_ = QSystemTrayIcon::Unknown;
        RaiseFromInput(OnDblClick, this);
        return;
    }
    lastClick_ = reason;
    sinceLastClick_.start();
}

bool TVrTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // On X11 the toolkit's icon turns the second press of a double click into a double-click
    // event and reports it for the left button only; the right and the middle button's second
    // click would be lost, so it is taken here. It is handled once the event is done with, as
    // the handler may remove the icon, and the icon's window with it.
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType() &&
        icon_.isVisible() && icon_.geometry().contains(QCursor::pos())) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::RightButton || button == Qt::MiddleButton) {
            const auto reason =
                button == Qt::RightButton ? QSystemTrayIcon::Context : QSystemTrayIcon::MiddleClick;
            QTimer::singleShot(0, this, [this, reason] { Activated(reason); });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvix
