#include "TVrTrayIcon.h"

#include <QApplication>

#include "ErrorBoxes.h"

namespace tarvix {

TVrTrayIcon::TVrTrayIcon(const QIcon& icon, QObject* parent) : QObject(parent), icon_(icon) {
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

void TVrTrayIcon::SetHint(const QString& hint) {
    hint_ = hint;
    icon_.setToolTip(hint.left(kShownHintLength));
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
        RunGuarded([this] {
            if (OnDblClick) OnDblClick(this);
        });
        return;
    }
    lastClick_ = reason;
    sinceLastClick_.start();
}

}  // namespace tarvix
