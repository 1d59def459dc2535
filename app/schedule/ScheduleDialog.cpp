/*
 * Lets the operator edit, check, import, export and apply the schedule, and lists the changes it
 * will bring. Each edit runs Check, which replaces `schedule_`, the error list and the list of
 * changes; the latter two views therefore always follow the same reading of the text. A
 * single-shot timer renews the changes as the clock moves on. The settings are read when the
 * dialog is created and written only by Apply, which then emits `applied`.
 */
#include "app/schedule/ScheduleDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ErrorBoxes.h"
#include "app/Text8.h"
#include "app/controls/Palette.h"
#include "app/controls/TButton.h"
#include "app/controls/TLabel.h"
#include "app/controls/TLineNumberEdit.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "app/playout/PlayoutSettings.h"
#include "app/schedule/ScheduleCheck.h"
#include "app/schedule/ScheduleFile.h"
#include "app/schedule/ScheduleSettings.h"
#include "platform/LocalTime.h"
#include "playout/Clock.h"
#include "settings/Switches.h"

namespace tarvix {
namespace {

using std::chrono::floor;
using std::chrono::seconds;
using std::chrono::sys_seconds;

// The heading above the list of changes states this span in words, so the two must be altered
// together.
constexpr std::chrono::hours kComing{24};
// The list's end moves with the clock: a change entering the coming day shows this late at most.
constexpr seconds kLookAgainAtMost{60};
constexpr const char* kFileFilter = "Text files (*.txt)";

// Lines that may come from a file of the operator's: never taken as markup.
QListWidget* PlainList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(PanelFont(kPanelFontFamily, 11));
    // The list is for reading only: nothing in it can be selected, and it never takes the keyboard
    // focus.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, ToQColor(clBlack));
    colours.setColor(QPalette::Text, ToQColor(clLime));
    list->setPalette(colours);
    return list;
}

// The status shows file paths, and Qt would otherwise take text that looks like markup, such as a
// file named "<b>.txt", as formatting.
QLabel* PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(clWhite));
    label->setPalette(colours);
    return label;
}

// Rounds down to the whole second: 12:00:00.9 gives 12:00:00.
sys_seconds Now(const playout::Clock& clock) {
    return floor<seconds>(clock.Wall());
}

}  // namespace

ScheduleDialog::ScheduleDialog(const playout::Clock& clock, const LocalTime& zone,
                               QWidget* onAirView, TColor startColour, TColor endColour,
                               QWidget* parent)
    : QDialog(parent), clock_(clock), zone_(zone) {
    setObjectName(QStringLiteral("ScheduleDialog"));
    setWindowTitle(QStringLiteral("Schedule"));
    setFont(PanelFont(kPanelFontFamily, 11));
    background_ = new TVrGradient(startColour, endColour, this);
    background_->lower();
    // Every firing has to start the next wait, either through ShowChanges or directly.
    lookAgain_.setSingleShot(true);
    connect(&lookAgain_, &QTimer::timeout, this, [this] {
        RunGuarded([this] {
            // The timer can fire while the clock still reads earlier than planned, for instance
            // after the clock was set back. At 12:00:58 with a look due at 12:01:00, the list
            // stays and the remaining 2 seconds are waited for.
            if (Now(clock_) >= lookAgainAt_) {
                ShowChanges();
            } else {
                WaitToLookAgain();
            }
        });
    });
    // Creates the controls, so it must come before the lines that fill them.
    Build(onAirView);
    ScheduleSwitch->SetChecked(ReadSwitch(kScheduleSwitch));
    Editor->SetText(FromText8(ReadScheduleText()));
    // Attached after the stored text is set, so filling the editor does not run the check through
    // this handler; the call below makes the first one.
    Editor->OnChange = [this](QObject*) { Check(); };
    Check();
}

// Lays out three columns of controls on the left and the views in a fourth. `row` is the next free
// grid row and moves on with each finished row.
void ScheduleDialog::Build(QWidget* onAirView) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    int row = 0;

    ScheduleSwitch = new TVrCheckLed(QStringLiteral("Schedule on"), this);
    ScheduleSwitch->setObjectName(QStringLiteral("ScheduleSwitch"));
    ScheduleSwitch->setMinimumSize(140, 25);
    grid->addWidget(ScheduleSwitch, row++, 0, 1, 3);

    grid->addWidget(new TLabel(QStringLiteral("Schedule, one item a line:"), this), row++, 0, 1, 3);
    Editor = new TLineNumberEdit(this);
    Editor->setObjectName(QStringLiteral("ScheduleEditor"));
    Editor->setMinimumSize(420, 260);
    grid->addWidget(Editor, row++, 0, 1, 3);

    grid->addWidget(new TLabel(QStringLiteral("Errors:"), this), row++, 0, 1, 3);
    ErrorList = PlainList(this, "ErrorList");
    ErrorList->setMaximumHeight(90);
    grid->addWidget(ErrorList, row++, 0, 1, 3);

    ImportButton = new TButton(QStringLiteral("Import\u2026"), this);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->OnClick = [this](QObject*) { AskImport(); };
    // `row` is not advanced until the third button, so that all three stand side by side.
    grid->addWidget(ImportButton, row, 0);
    ExportButton = new TButton(QStringLiteral("Export\u2026"), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->OnClick = [this](QObject*) { AskExport(); };
    grid->addWidget(ExportButton, row, 1);
    ApplyButton = new TButton(QStringLiteral("Apply"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    ApplyButton->OnClick = [this](QObject*) { Apply(); };
    grid->addWidget(ApplyButton, row++, 2);

    StatusText = PlainLabel(this);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    grid->addWidget(StatusText, row++, 0, 1, 3);

    // The right-hand column: what is on the air, then what comes.
    auto* side = new QVBoxLayout;
    // The view is optional; without it the group is left out. Adding it to the group's layout
    // makes it a child of the group, so it is deleted along with the dialog if it still exists
    // then.
    if (onAirView) {
        auto* onAir = new QGroupBox(QStringLiteral("On the air now"), this);
        onAir->setObjectName(QStringLiteral("OnAirGroup"));
        QPalette colours = onAir->palette();
        colours.setColor(QPalette::WindowText, ToQColor(clWhite));
        onAir->setPalette(colours);
        auto* inside = new QVBoxLayout(onAir);
        inside->addWidget(onAirView);
        side->addWidget(onAir);
    }
    side->addWidget(new TLabel(QStringLiteral("Changes in the coming 24 hours:"), this));
    ChangeList = PlainList(this, "ChangeList");
    ChangeList->setMinimumWidth(320);
    side->addWidget(ChangeList, 1);
    // By now `row` is the number of rows used, 7, so the side column spans the full height. This
    // must stay after the last row is added.
    grid->addLayout(side, 0, 3, row, 1);
}

// Reads the hold from the settings every time, so a changed hold counts from the next check. With
// any error `schedule_` becomes empty, which disables Apply and clears the list of changes.
void ScheduleDialog::Check() {
    const seconds hold{ReadPlayoutSettings().settings.holdSeconds};
    ScheduleCheck check = CheckSchedule(Editor->Text(), hold);
    schedule_ = std::move(check.schedule);
    ErrorList->clear();
    ErrorList->addItems(check.errors);
    ApplyButton->setEnabled(schedule_.has_value());
    ShowChanges();
}

// Rebuilds the list and sets the next look, at the first change or after 60 seconds, whichever is
// earlier. At 12:00:00 a first change at 12:00:20 gives 12:00:20, and one at 12:05:00 gives
// 12:01:00. Without a schedule the timer still runs on.
void ScheduleDialog::ShowChanges() {
    const sys_seconds now = Now(clock_);
    lookAgainAt_ = now + kLookAgainAtMost;
    ChangeList->clear();
    if (schedule_) {
        const std::vector<schedule::Change> changes =
            schedule::ChangesWithin(*schedule_, now, kComing, zone_);
        for (const schedule::Change& change : changes) {
            ChangeList->addItem(FromText8(schedule::Caption(change)));
        }
        // Taking the front relies on the changes being in order of time.
        if (!changes.empty()) lookAgainAt_ = std::min(lookAgainAt_, changes.front().at);
    }
    WaitToLookAgain();
}

// The wait is reckoned on the wall clock, moved onto the steady clock and turned by `clock_` into
// a real wait for the timer. As Now rounds down, the wait is never too short: from 12:00:00.4 to
// 12:01:00 it is 60 seconds. Starting a running QTimer restarts it, so one wait at most is
// pending.
void ScheduleDialog::WaitToLookAgain() {
    const auto wait = lookAgainAt_ - Now(clock_);
    lookAgain_.start(clock_.RealWaitUntil(clock_.Steady() + wait));
}

// Checks again because the hold may have changed since the last edit. Text and switch are both
// written before `applied` is emitted, so a receiver that reads the settings finds the new values
// of both.
void ScheduleDialog::Apply() {
    Check();
    if (!schedule_) {
        StatusText->setText(
            QStringLiteral("Not applied: the schedule has errors; nothing was stored."));
        return;
    }
    // The text is stored even when the switch is off.
    WriteScheduleText(ToText8(Editor->Text()));
    WriteSwitch(kScheduleSwitch, ScheduleSwitch->Checked());
    StatusText->setText(ScheduleSwitch->Checked() ? QStringLiteral("Applied; the schedule is on.")
                                                  : QStringLiteral("Stored; the schedule is off."));
    Q_EMIT applied();
}

// A refused file leaves the editor as it was. An accepted one replaces its text, but the stored
// schedule stays until Apply.
void ScheduleDialog::ImportFrom(const QString& path) {
    const ImportedSchedule imported = ImportScheduleFile(path);
    if (imported.refusal) {
        StatusText->setText(*imported.refusal);
        return;
    }
    Editor->SetText(imported.text);
    StatusText->setText(QStringLiteral("Imported %1; not applied yet.").arg(path));
}

// Writes the editor's text as it stands, with unapplied edits and lines in error; an empty result
// means success.
void ScheduleDialog::ExportTo(const QString& path) {
    const std::optional<QString> failure = ExportScheduleFile(path, Editor->Text());
    StatusText->setText(failure.value_or(QStringLiteral("Exported to %1.").arg(path)));
}

void ScheduleDialog::AskImport() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import schedule"),
                                                      QString(), QString::fromLatin1(kFileFilter));
    // The path is empty when the operator cancels; the editor and the status then stay as they
    // are.
    if (!path.isEmpty()) ImportFrom(path);
}

void ScheduleDialog::AskExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export schedule"),
                                                      QStringLiteral("schedule.txt"),
                                                      QString::fromLatin1(kFileFilter));
    if (!path.isEmpty()) ExportTo(path);
}

// The background is in no layout, so it has to be fitted to the dialog by hand at each change of
// size.
void ScheduleDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    background_->setGeometry(rect());
}

}  // namespace tarvix
