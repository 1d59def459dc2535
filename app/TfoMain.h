#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ErrorBoxes.h"
#include "app/playout/PlayoutDialog.h"
#include "app/schedule/ScheduleDialog.h"
#include "card/PCICard.h"

namespace tarvix {

namespace playout {
class Clock;
}  // namespace playout

class PlayoutLink;
class ScheduleRunner;
class RdsPanel;
class TColorBox;
class TVrArrow;
class TVrBorder;
class TVrCheckLed;
class TVrGradient;
class TVrMatrix;
class TVrMediaButton;
class TVrScrollText;
class TVrTrackBar;
class TVrTrayIcon;

// The program's one window. The controls hold the panel's state and the settings store
// keeps it; there is no other copy. Handlers are members named after the control and the
// event, and the members are defined in several files by concern.
class TfoMain : public QWidget {
public:
    // Creates the window with its design values and runs FormCreate, which binds the card.
    // Throws CardFailure when the library, an entry point or the card is missing. The playout
    // link keeps time by `clock`, the system's when none is given; it must outlive the window.
    explicit TfoMain(playout::Clock* clock = nullptr);
    ~TfoMain() override;

    // Whether the start-up sequence has run in this program run.
    bool StartupDone() const { return startupDone_; }

    // Lifecycle (TfoMain.cpp).
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void FormClose(QObject* sender);

    // Views and background colours (TfoMainViews.cpp).
    void VrArrow1Click(QObject* sender);
    void ColorBox1Change(QObject* sender);
    void ColorBox2Change(QObject* sender);

    // Frequency (TfoMainFrequency.cpp).
    void StepFrequency(std::int32_t stepKHz);
    void VrMediaButton1Click(QObject* sender);
    void VrMediaButton2Click(QObject* sender);
    void VrMediaButton3Click(QObject* sender);
    void VrMediaButton4Click(QObject* sender);

    // Transmitter switches and output power (TfoMainSwitches.cpp).
    void VrCheckLed1Change(QObject* sender);
    void VrCheckLed2Change(QObject* sender);
    void VrCheckLed3Change(QObject* sender);
    void VrCheckLed7Change(QObject* sender);
    void VrTrackBar1Change(QObject* sender);
    void SetRdsEncoder(bool on);

    // RDS fields and upload (TfoMainRds.cpp), carried out by the RDS panel: every name edit,
    // the radiotext edit and every list store their value under their own setting on each
    // change; the button uploads the whole data set.
    void RdsEditChange(QObject* sender);
    void RdsListChange(QObject* sender);
    void Button1Click(QObject* sender);
    void SendRdsItem(const std::string& name, const std::string& value);

    // The RDS panel, owner of its controls.
    RdsPanel& Rds() { return *rds_; }

    // The station's playout link (TfoMainPlayout.cpp): started once the start-up sequence is
    // over, set up in its dialog, which the window's context menu opens.
    PlayoutLink& Playout() { return *playout_; }
    void StartPlayout();
    void OpenPlayoutDialog();
    PlayoutDialog* PlayoutWindow() const { return playoutDialog_; }
    // The stored schedule or its switch changed: the schedule in force follows them now.
    void ApplySchedule();
    // The schedule's dialog (TfoMainSchedule.cpp), opened from the context menu beside the
    // link's; it keeps time by the link's clock.
    void OpenScheduleDialog();
    ScheduleDialog* ScheduleWindow() const { return scheduleDialog_; }
    // What goes to the card for an item the upload sends: playout's standing value of it,
    // else the panel's own.
    std::string OnAirValue(const std::string& name, const std::string& own) const;

    // Notification area, autostart and web link (TfoMainTray.cpp).
    void VrTrayIcon2DblClick(QObject* sender);
    void VrCheckLed4Change(QObject* sender);
    void VrCheckLed5Change(QObject* sender);
    void VrScrollText1Click(QObject* sender);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Builds every control of the window with its design values (TfoMainLayout.cpp).
    void CreateControls();
    void CreateTopRow();
    void CreateFrequencyBlock();
    void CreateOptionsBlock();
    void CreateRdsPanel();
    void SetTabOrder();

    // The steps of the start-up sequence, in the order FormActivate runs them.
    void ApplyCompactView();
    void RestoreTransmitter();
    void RestoreColours();
    void RestoreSwitches();
    void RestoreStartWithWindows();
    void RestoreTray();

    // The link, idle until StartPlayout (TfoMainPlayout.cpp).
    void CreatePlayoutLink(playout::Clock* clock);

    // Sets the window's size frame included, its top-left corner staying where it is.
    void SetOuterSize(int width, int height);
    // Hides the program's windows and shows them again, restored and active.
    void HideToTray();
    void ShowFromTray();

    std::unique_ptr<TTarvixCard> card_;
    std::unique_ptr<RdsPanel> rds_;
    // The link's clock, the test's or the system's; the schedule keeps time by it too.
    playout::Clock* clock_ = nullptr;
    std::unique_ptr<PlayoutLink> playout_;
    std::unique_ptr<ScheduleRunner> schedule_;
    QPointer<PlayoutDialog> playoutDialog_;
    QPointer<ScheduleDialog> scheduleDialog_;
    bool startupDone_ = false;

public:
    // The controls, by their names, owned by the window; those of the RDS panel through Rds().
    TVrGradient* VrGradient1 = nullptr;
    TVrCheckLed* VrCheckLed1 = nullptr;  // Stereo
    TVrCheckLed* VrCheckLed2 = nullptr;  // Power
    TVrCheckLed* VrCheckLed3 = nullptr;  // Shut down at exit
    TVrCheckLed* VrCheckLed4 = nullptr;  // Start with Windows
    TVrCheckLed* VrCheckLed5 = nullptr;  // To tray at start
    TVrCheckLed* VrCheckLed7 = nullptr;  // RDS
    TVrArrow* VrArrow1 = nullptr;
    TVrBorder* VrBorder1 = nullptr;
    TVrMatrix* VrMatrix1 = nullptr;
    TVrMediaButton* VrMediaButton1 = nullptr;  // -1 MHz
    TVrMediaButton* VrMediaButton2 = nullptr;  // +50 kHz
    TVrMediaButton* VrMediaButton3 = nullptr;  // +1 MHz
    TVrMediaButton* VrMediaButton4 = nullptr;  // -50 kHz
    TVrTrackBar* VrTrackBar1 = nullptr;
    TVrScrollText* VrScrollText1 = nullptr;
    TColorBox* ColorBox1 = nullptr;
    TColorBox* ColorBox2 = nullptr;
    TVrTrayIcon* VrTrayIcon2 = nullptr;
};

}  // namespace tarvix
