// The transmitter switches, the output power and their restore at start.
#include "app/Text8.h"
#include "app/TfoMain.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrTrackBar.h"
#include "app/logic/IntegerText.h"
#include "rds/Vocabulary.h"
#include "settings/Settings.h"

namespace tarvix {
namespace {

const char* YesNo(bool on) {
    return on ? "Yes" : "No";
}

// Only the exact text "Yes" counts as on.
bool StoredOn(const char* name) {
    return ReadSetting(name, "No") == "Yes";
}

}  // namespace

void TfoMain::VrCheckLed2Change(QObject* /*sender*/) {
    if (VrCheckLed2->Checked()) {
        StepFrequency(0);
    } else {
        card_->SwitchOff();
    }
    WriteSetting("PowerOn", kSettingsSection, YesNo(VrCheckLed2->Checked()));
}

void TfoMain::VrCheckLed1Change(QObject* /*sender*/) {
    if (VrCheckLed1->Checked()) {
        card_->SelectStereo();
    } else {
        card_->SelectMono();
    }
    WriteSetting("Stereo", kSettingsSection, YesNo(VrCheckLed1->Checked()));
}

void TfoMain::VrCheckLed7Change(QObject* /*sender*/) {
    WriteSetting("Rds", kSettingsSection, YesNo(VrCheckLed7->Checked()));
    SetRdsEncoder(VrCheckLed7->Checked());
}

void TfoMain::VrCheckLed3Change(QObject* /*sender*/) {
    WriteSetting("ShutDownAtExit", kSettingsSection, YesNo(VrCheckLed3->Checked()));
}

void TfoMain::VrTrackBar1Change(QObject* /*sender*/) {
    WriteSetting("Power", kSettingsSection, std::to_string(VrTrackBar1->Position()));
    StepFrequency(0);
}

void TfoMain::SetRdsEncoder(bool on) {
    card_->PutRdsItem(std::string(rds::kEncoderSwitchItem), rds::EncoderSwitchValue(on));
}

void TfoMain::RestoreTransmitter() {
    VrMatrix1->SetText(FromText8(ReadSetting("Freq", "100.000MHz")));
    if (StoredOn("PowerOn")) {
        VrCheckLed2->SetChecked(true);
    } else {
        card_->SwitchOff();
    }
    StepFrequency(0);
    VrTrackBar1->SetPosition(StrToInt(ReadSetting("Power", "2")));
}

void TfoMain::RestoreSwitches() {
    if (StoredOn("Stereo")) {
        card_->SelectStereo();
        VrCheckLed1->SetChecked(true);
    } else {
        card_->SelectMono();
    }
    if (StoredOn("Rds")) {
        VrCheckLed7->SetChecked(true);
        SetRdsEncoder(true);
    } else {
        SetRdsEncoder(false);
    }
    if (StoredOn("ShutDownAtExit")) VrCheckLed3->SetChecked(true);
}

}  // namespace tarvix
