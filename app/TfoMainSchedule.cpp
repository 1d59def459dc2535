// The station's weekly schedule in the window: its dialog, opened from the context menu.
#include "app/TfoMain.h"
#include "app/controls/TVrGradient.h"
#include "app/playout/OnAirView.h"
#include "app/schedule/ScheduleDialog.h"
#include "platform/LocalTime.h"

namespace tarvix {

void TfoMain::OpenScheduleDialog() {
    if (!scheduleDialog_) {
        scheduleDialog_ =
            new ScheduleDialog(*clock_, MachineLocalTime(), new OnAirView(*playout_, nullptr),
                               VrGradient1->StartColor(), VrGradient1->EndColor(), this);
        scheduleDialog_->setWindowFlag(Qt::Window);
        connect(scheduleDialog_, &ScheduleDialog::applied, this,
                [this] { RunGuarded([this] { ApplySchedule(); }); });
    }
    scheduleDialog_->show();
    scheduleDialog_->raise();
    scheduleDialog_->activateWindow();
}

}  // namespace tarvix
