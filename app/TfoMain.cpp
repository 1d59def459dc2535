// The window's lifecycle: creation with the card, the start-up sequence at the first
// activation, and the close.
#include "TfoMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>

namespace tarvix {

TfoMain::TfoMain(FatalErrorBox& fatalBox) : fatalBox_(fatalBox) {
    setWindowTitle(QStringLiteral("Tarvix 2007+ v2 RDS"));
    FormCreate(this);
}

TfoMain::~TfoMain() = default;

void TfoMain::FormCreate(QObject* /*sender*/) {
    card_ = std::make_unique<TTarvixCard>(fatalBox_);
    if (!card_->IsCardPresent()) {
        fatalBox_.Show("TARVIX2007+ card not found!");
        card_.reset();
        throw ProgramEnd{0};
    }
}

void TfoMain::FormActivate(QObject* /*sender*/) {
    ApplyCompactView();
    RestoreTransmitter();
    RestoreRdsTexts();
    RestoreColours();
    RestoreSwitches();
    RestoreRdsLists();
    RestoreStartWithWindows();
    RestoreTray();
}

void TfoMain::FormClose(QObject* /*sender*/) {
    card_.reset();
}

bool TfoMain::event(QEvent* event) {
    // The sequence runs once per run, at the first activation: an error inside it ends it
    // there, and later activations do not start it again.
    if (event->type() == QEvent::WindowActivate && !startupDone_) {
        startupDone_ = true;
        RunGuarded([this] { FormActivate(this); });
    }
    return QWidget::event(event);
}

void TfoMain::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(this); });
    event->accept();
    QCoreApplication::quit();
}

void TfoMain::ApplyCompactView() {}
void TfoMain::RestoreTransmitter() {}
void TfoMain::RestoreRdsTexts() {}
void TfoMain::RestoreColours() {}
void TfoMain::RestoreSwitches() {}
void TfoMain::RestoreRdsLists() {}
void TfoMain::RestoreStartWithWindows() {}
void TfoMain::RestoreTray() {}

}  // namespace tarvix
