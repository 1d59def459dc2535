// The window's lifecycle: creation with the card, the start-up sequence at the first
// activation, and the close.
#include "app/TfoMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/controls/Artwork.h"
#include "app/controls/Palette.h"
#include "app/controls/TVrCheckLed.h"
#include "app/playout/PlayoutDialog.h"
#include "app/playout/PlayoutLink.h"
#include "app/rds/RdsPanel.h"
#include "app/schedule/ScheduleRunner.h"
#include "platform/Registry.h"

namespace tarvix {
namespace {

// A settings call that waits for a hive another program keeps locked holds the window, which
// takes no input meanwhile: the wait cursor says so until the call is through or has failed,
// which the error box then tells.
void ShowSettingsWait(bool waiting) {
    if (waiting) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace

TfoMain::TfoMain(playout::Clock* clock) {
    setObjectName(QStringLiteral("foMain"));
    setWindowTitle(QStringLiteral("Tarvix 2007+ v2 RDS"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(PanelIcon());
    setFont(PanelFont(kPanelFontFamily, 11));
    CreateControls();
    setFixedSize(438, 597);
    move(310, 179);
    SetRegistryWaitNotice(&ShowSettingsWait);
    FormCreate(this);
    CreatePlayoutLink(clock);
}

TfoMain::~TfoMain() {
    // The dialog, a child that would outlive the members, shows the link.
    delete playoutDialog_;
    SetRegistryWaitNotice(nullptr);
}

void TfoMain::FormCreate(QObject* /*sender*/) {
    card_ = std::make_unique<TTarvixCard>();
    if (!card_->IsCardPresent()) {
        // The card, and with it the library, goes once the box has been closed.
        throw CardFailure("TARVIX2007+ card not found!",
                          std::shared_ptr<const TTarvixCard>(std::move(card_)));
    }
}

void TfoMain::FormActivate(QObject* /*sender*/) {
    ApplyCompactView();
    RestoreTransmitter();
    rds_->RestoreTexts();
    RestoreColours();
    RestoreSwitches();
    rds_->RestoreLists();
    RestoreStartWithWindows();
    RestoreTray();
}

void TfoMain::FormClose(QObject* /*sender*/) {
    // Nothing from playout reaches the card once the close began.
    delete playoutDialog_;
    schedule_.reset();
    playout_.reset();
    // The switch's state counts, not the stored value.
    if (VrCheckLed3->Checked()) card_->SwitchOff();
    card_.reset();
}

bool TfoMain::event(QEvent* event) {
    // The sequence runs once per run, at the first activation: an error inside it ends it
    // there, and later activations do not start it again.
    if (event->type() == QEvent::WindowActivate && !startupDone_) {
        startupDone_ = true;
        // Queued, so that the link starts only once the sequence is over, and also when an
        // error ended it early: its box waits for a click, the station's playout does not.
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { StartPlayout(); }); });
        RunGuarded([this] { FormActivate(this); });
    }
    return QWidget::event(event);
}

void TfoMain::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(this); });
    event->accept();
    QCoreApplication::quit();
}

}  // namespace tarvix
