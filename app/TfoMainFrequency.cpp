// Tuning: the step buttons and StepFrequency, the one place that tunes the card.
#include <algorithm>

#include "app/Text8.h"
#include "app/TfoMain.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrTrayIcon.h"
#include "app/logic/FrequencyText.h"
#include "app/logic/IntegerText.h"
#include "app/rds/RdsPanel.h"
#include "settings/Settings.h"

namespace tarvix {

void TfoMain::StepFrequency(std::int32_t stepKHz) {
    const std::uint32_t frequency = SteppedFrequency(ToText8(VrMatrix1->Text()), stepKHz);
    VrMatrix1->SetText(FromText8(FrequencyText(frequency)));
    const std::string shown = ToText8(VrMatrix1->Text());
    VrTrayIcon2->SetHint(
        FromText8(TrayHint(shown, VrCheckLed1->Checked(), ToText8(rds_->FirstServiceName()))));
    WriteSetting("Freq", kSettingsSection, shown);
    // The transmitter radiates only while the power switch shows on.
    if (!VrCheckLed2->Checked()) return;
    const std::int32_t level = std::clamp(StrToInt(ReadSetting("Power", "0")), 0, 15);
    card_->Tune(frequency, static_cast<std::uint8_t>(level));
}

void TfoMain::VrMediaButton1Click(QObject* /*sender*/) {
    StepFrequency(-1000);
}

void TfoMain::VrMediaButton4Click(QObject* /*sender*/) {
    StepFrequency(-50);
}

void TfoMain::VrMediaButton2Click(QObject* /*sender*/) {
    StepFrequency(50);
}

void TfoMain::VrMediaButton3Click(QObject* /*sender*/) {
    StepFrequency(1000);
}

}  // namespace tarvix
