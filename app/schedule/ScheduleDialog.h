#pragma once

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <optional>

#include "app/logic/ColourText.h"
#include "schedule/Schedule.h"

class QLabel;
class QListWidget;

namespace tarvix {

namespace playout {
class Clock;
}  // namespace playout

class LocalTime;
class TButton;
class TLineNumberEdit;
class TVrCheckLed;
class TVrGradient;

// Edits the station's weekly schedule in the window's own look: its text with each line's
// errors as it is typed, the changes of the coming day, and the switch. Nothing is stored
// until Apply, and never a text with an error.
class ScheduleDialog final : public QDialog {
    Q_OBJECT

public:
    // Keeps time by `clock`'s wall time in `zone`; both must outlive the dialog. `onAirView`,
    // if any, is shown under "On the air now" and owned by the dialog from then on.
    ScheduleDialog(const playout::Clock& clock, const LocalTime& zone, QWidget* onAirView,
                   TColor startColour, TColor endColour, QWidget* parent);

    // Stores the text and the switch and emits applied(); while the text has an error, stores
    // nothing and says why.
    void Apply();
    // Takes a UTF-8 file's text into the editor, not yet stored; a file that is refused
    // changes nothing and the status says why. The buttons ask for the path first.
    void ImportFrom(const QString& path);
    // Writes the editor's text to a UTF-8 file.
    void ExportTo(const QString& path);

    TVrCheckLed* ScheduleSwitch = nullptr;
    TLineNumberEdit* Editor = nullptr;
    QListWidget* ErrorList = nullptr;
    QListWidget* ChangeList = nullptr;
    TButton* ImportButton = nullptr;
    TButton* ExportButton = nullptr;
    TButton* ApplyButton = nullptr;
    QLabel* StatusText = nullptr;

Q_SIGNALS:
    // The stored schedule or its switch changed: whoever runs the schedule reads it again.
    void applied();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build(QWidget* onAirView);
    // Reads the editor's text: its errors, whether Apply may store it, and what comes.
    void Check();
    // The coming day's changes from now, and when to look again.
    void ShowChanges();
    void WaitToLookAgain();
    void AskImport();
    void AskExport();

    const playout::Clock& clock_;
    const LocalTime& zone_;
    // The editor's text as read at its last change; none while it has an error.
    std::optional<schedule::Schedule> schedule_;
    std::chrono::sys_seconds lookAgainAt_{};
    QTimer lookAgain_;
    TVrGradient* background_ = nullptr;
};

}  // namespace tarvix
