#pragma once

#include <QWidget>
#include <memory>

#include "ErrorBoxes.h"
#include "PCICard.h"

namespace tarvix {

// The program's one window. The controls hold the panel's state and the settings store
// keeps it; the handlers are members named after the control and the event. Members are
// defined in several files by concern.
class TfoMain : public QWidget {
public:
    // Creates the window with its design values and runs FormCreate, which binds the card.
    // Throws ProgramEnd when the library, an entry point or the card is missing.
    explicit TfoMain(FatalErrorBox& fatalBox);
    ~TfoMain() override;

    // Lifecycle (TfoMain.cpp).
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void FormClose(QObject* sender);

    // Whether the start-up sequence has run in this program run.
    bool StartupDone() const { return startupDone_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The steps of the start-up sequence, in the order FormActivate runs them.
    void ApplyCompactView();
    void RestoreTransmitter();
    void RestoreRdsTexts();
    void RestoreColours();
    void RestoreSwitches();
    void RestoreRdsLists();
    void RestoreStartWithWindows();
    void RestoreTray();

    FatalErrorBox& fatalBox_;
    std::unique_ptr<TTarvixCard> card_;
    bool startupDone_ = false;
};

}  // namespace tarvix
