// The station's playout link in the window: its start after the start-up sequence, the on-air
// view the upload sends, and its dialog, opened from the window's context menu.
#include <QContextMenuEvent>
#include <QMenu>

#include "app/TfoMain.h"
#include "app/controls/TVrGradient.h"
#include "app/playout/PlayoutDialog.h"
#include "app/playout/PlayoutLink.h"
#include "app/rds/RdsPanel.h"
#include "app/schedule/ScheduleRunner.h"
#include "playout/Clock.h"

namespace tarvix {
namespace {

playout::Clock& SystemClock() {
    static playout::SystemClock clock;
    return clock;
}

}  // namespace

void TfoMain::CreatePlayoutLink(playout::Clock* clock) {
    PlayoutLink::Panel panel{
        [this](playout::Item item) { return rds_->ItemValueNamed(playout::CardItemName(item)); },
        [this](playout::Item item, const std::string& value) {
            SendRdsItem(std::string(playout::CardItemName(item)), value);
        }};
    clock_ = clock ? clock : &SystemClock();
    playout_ = std::make_unique<PlayoutLink>(std::move(panel), *clock_);
    schedule_ = std::make_unique<ScheduleRunner>(*playout_, *clock_);
}

void TfoMain::StartPlayout() {
    // The schedule's values first: the link's start then sends the other items' own values,
    // and the schedule's radiotext, already on the card, is not held back by the panel's.
    if (schedule_) schedule_->Apply();
    if (playout_) playout_->Start();
}

void TfoMain::ApplySchedule() {
    if (schedule_ && startupDone_) schedule_->Apply();
}

std::string TfoMain::OnAirValue(const std::string& name, const std::string& own) const {
    const std::optional<playout::Item> item = playout::ItemNamed(name);
    if (!playout_ || !item) return own;
    return playout_->ValueOnAir(*item);
}

void TfoMain::OpenPlayoutDialog() {
    if (!playout_) return;
    if (!playoutDialog_) {
        playoutDialog_ =
            new PlayoutDialog(*playout_, VrGradient1->StartColor(), VrGradient1->EndColor(), this);
        playoutDialog_->setWindowFlag(Qt::Window);
    }
    playoutDialog_->show();
    playoutDialog_->raise();
    playoutDialog_->activateWindow();
}

void TfoMain::contextMenuEvent(QContextMenuEvent* event) {
    // The window's one addition, by right click, Shift+F10 or the Menu key: the link's dialog
    // and the schedule's.
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("Playout link..."));
    open->setObjectName(QStringLiteral("PlayoutLinkAction"));
    connect(open, &QAction::triggered, this,
            [this] { RunGuarded([this] { OpenPlayoutDialog(); }); });
    QAction* schedule = menu.addAction(QStringLiteral("Schedule\u2026"));
    schedule->setObjectName(QStringLiteral("ScheduleAction"));
    connect(schedule, &QAction::triggered, this,
            [this] { RunGuarded([this] { OpenScheduleDialog(); }); });
    menu.exec(event->globalPos());
}

}  // namespace tarvix
