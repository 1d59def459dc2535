#pragma once

#include <QElapsedTimer>
#include <QSystemTrayIcon>

#include "app/controls/ChangeEvent.h"

namespace tarvix {

// The notification-area icon. Not drawn in the window. A double click with the left, right
// or middle button raises OnDblClick; single clicks do nothing and there is no menu.
class TVrTrayIcon : public QObject {
public:
    TVrTrayIcon(const QIcon& icon, QObject* parent);

    // The tooltip; the first 63 characters are shown.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // The tip as handed to the notification area.
    QString Tip() const { return icon_.toolTip(); }
    bool Shown() const { return icon_.isVisible(); }
    void ShowIcon();
    void HideIcon();
    // Whether the desktop has a notification area to show the icon in.
    static bool Available();

    TNotifyEvent OnDblClick;

    static constexpr int kShownHintLength = 63;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    QString hint_;
    QSystemTrayIcon::ActivationReason lastClick_ = QSystemTrayIcon::Unknown;
    QElapsedTimer sinceLastClick_;
};

}  // namespace tarvix
