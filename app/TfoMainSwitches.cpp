// The transmitter switches, the output power and their restore at start.
#include "app/Text8.h"
#include "app/TfoMain.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrTrackBar.h"
#include "app/logic/IntegerText.h"
#include "rds/Vocabulary.h"
#include "settings/Settings.h"
#include "settings/Switches.h"

namespace tarvix {

void TfoMain::VrCheckLed2Change(QObject* /*sender*/) {
    if (VrCheckLed2->Checked()) {
        StepFrequency(0);
    } else {
        card_->SwitchOff();
    }
    // Written after the card has been switched, so an exception from the card leaves the stored
    // switch at its old value. The stereo switch below keeps the same order.
    WriteSwitch(kPowerOnSwitch, VrCheckLed2->Checked());
}

void TfoMain::VrCheckLed1Change(QObject* /*sender*/) {
    if (VrCheckLed1->Checked()) {
        card_->SelectStereo();
    } else {
        card_->SelectMono();
    }
    WriteSwitch(kStereoSwitch, VrCheckLed1->Checked());
}

// Here the setting is stored first: should sending the item throw, the next start still restores
// the operator's new choice.
void TfoMain::VrCheckLed7Change(QObject* /*sender*/) {
    WriteSwitch(kRdsSwitch, VrCheckLed7->Checked());
    SetRdsEncoder(VrCheckLed7->Checked());
}

void TfoMain::VrCheckLed3Change(QObject* /*sender*/) {
    WriteSwitch(kShutDownAtExitSwitch, VrCheckLed3->Checked());
}

void TfoMain::VrTrackBar1Change(QObject* /*sender*/) {
    // The position is kept as decimal text, so 3 is stored as "3", and RestoreTransmitter turns it
    // back with StrToInt.
    WriteSetting("Power", kSettingsSection, std::to_string(VrTrackBar1->Position()));
    StepFrequency(0);
}

void TfoMain::SetRdsEncoder(bool on) {
    card_->PutRdsItem(std::string(rds::kEncoderSwitchItem), rds::EncoderSwitchValue(on));
}

void TfoMain::RestoreTransmitter() {
    VrMatrix1->SetText(FromText8(ReadSetting("Freq", "100.000MHz")));
    if (ReadSwitch(kPowerOnSwitch)) {
        VrCheckLed2->SetChecked(true);
    } else {
        card_->SwitchOff();
    }
    StepFrequency(0);
    VrTrackBar1->SetPosition(StrToInt(ReadSetting("Power", "2")));
}

// For stereo and RDS both branches write to the card, so the stored choice replaces whatever the
// card held. The LEDs are only ever set here, not cleared, which relies on their being unchecked
// beforehand.
void TfoMain::RestoreSwitches() {
    if (ReadSwitch(kStereoSwitch)) {
        card_->SelectStereo();
        VrCheckLed1->SetChecked(true);
    } else {
        card_->SelectMono();
    }
    if (ReadSwitch(kRdsSwitch)) {
        VrCheckLed7->SetChecked(true);
        SetRdsEncoder(true);
    } else {
        SetRdsEncoder(false);
    }
    if (ReadSwitch(kShutDownAtExitSwitch)) VrCheckLed3->SetChecked(true);
}

}  // namespace tarvix
