// The notification area, the start-with-the-system option and the web link.
#include <QDesktopServices>
#include <QEvent>
#include <QTimer>
#include <QUrl>

#include "app/Branding.h"
#include "app/TfoMain.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrTrayIcon.h"
#include "platform/StartupEntry.h"
#include "settings/Switches.h"

namespace tarvix {

void TfoMain::HideToTray() {
    if (!TVrTrayIcon::Available()) {
        // Without a notification area there would be no way back: stay on the task bar.
        showMinimized();
        return;
    }
    VrTrayIcon2->ShowIcon();
    hide();
}

void TfoMain::ShowFromTray() {
    showNormal();
    raise();
    activateWindow();
}

void TfoMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TVrTrayIcon::Available()) {
        // After the toolkit has finished minimising, not inside its notice.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) HideToTray();
        });
    }
}

void TfoMain::VrTrayIcon2DblClick(QObject* /*sender*/) {
    VrTrayIcon2->HideIcon();
    ShowFromTray();
}

void TfoMain::VrCheckLed4Change(QObject* /*sender*/) {
    SetStartWithWindows(VrCheckLed4->Checked());
}

void TfoMain::VrCheckLed5Change(QObject* /*sender*/) {
    WriteSwitch(kMoveToTraySwitch, VrCheckLed5->Checked());
}

void TfoMain::VrScrollText1Click(QObject* /*sender*/) {
    // What the desktop does with the address is its own affair; nothing is reported.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kSupportAddress)));
}

void TfoMain::RestoreStartWithWindows() {
    VrCheckLed4->SetChecked(ReadStartWithWindows() != "empty");
}

void TfoMain::RestoreTray() {
    if (ReadSwitch(kMoveToTraySwitch)) {
        // The sequence runs inside the window's activation. Hidden there, the window would stay
        // the toolkit's focus window while gone, and once restored never become active again.
        QTimer::singleShot(0, this, [this] { HideToTray(); });
        VrCheckLed5->SetChecked(true);
    } else {
        VrTrayIcon2->HideIcon();
        ShowFromTray();
        VrCheckLed5->SetChecked(false);
    }
}

}  // namespace tarvix
