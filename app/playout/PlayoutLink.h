#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/playout/PeerStream.h"
#include "app/playout/PlayoutLog.h"
#include "app/playout/PlayoutSettings.h"
#include "playout/Item.h"
#include "playout/OnAir.h"

namespace tarvix {

namespace playout {
class Clock;
struct StreamEvents;
}  // namespace playout

class NowPlayingWatch;
class PlayoutListener;

// The item as the link's log, status and dialog name it: its card name, "RT", "TA", …
QString PlayoutItemCaption(playout::Item item);

// The station's playout, putting its "now playing" on the air beside the operator's panel:
// the now-playing file and the network port feed the on-air model, which decides what goes to
// the card and when. What is on the air for an item is playout's standing value, else the
// panel's own. Nothing from here opens a box: every problem is a status line and a log line.
class PlayoutLink final : public QObject {
public:
    // What the link needs of the window.
    struct Panel {
        // The panel's own value of an item, encoded as the upload encodes it.
        std::function<std::string(playout::Item item)> ownValue;
        // One card call, as "Update RDS" makes it.
        std::function<void(playout::Item item, const std::string& value)> send;
    };

    // `clock` must outlive the link; tests pass one they move by hand.
    PlayoutLink(Panel panel, playout::Clock& clock);
    ~PlayoutLink() override;

    // Reads the stored settings and, with the link on, starts the file and the port and puts
    // the panel's own values of the link's items on the air once, since the card still holds
    // whatever it was given in an earlier run.
    void Start();
    // The dialog stored a setting: the link follows after a moment, so that a port typed digit
    // by digit is not opened at every digit.
    void SettingsChanged();
    // Follows the stored settings now.
    void ApplySettings();

    // Playout's standing value of the item, while one stands.
    std::optional<std::string> StandingValue(playout::Item item) const;
    // What "Update RDS" sends for the item: playout's standing value, else the panel's own.
    std::string ValueOnAir(playout::Item item) const;
    // What is on the air for the item, from which road and since when.
    playout::OnAir::Now OnAirNow(playout::Item item) const;
    // What the station's schedule sets from now on (all empty: the schedule is off); the
    // items whose value on the air changes go to the card, each logged with its line.
    void SetSchedule(const playout::OnAir::ScheduleState& state, playout::OnAir::ScheduleSend send);
    const playout::OnAir::ScheduleState& Schedule() const;
    // Why the stored schedule is not the one in force; empty when it is. Shown with the link's
    // status, and logged when it changes.
    void SetScheduleProblem(const QString& problem);
    // Ends every playout value; the schedule's or the panel's own ones go to the card.
    void EndAll(const QString& why);
    // "Update RDS" sent an item: the model learns what the card now holds.
    void NoteUploaded(playout::Item item, const std::string& value);

    // For the dialog.
    struct ItemView {
        playout::Item item;
        std::optional<std::string> playout;  // the standing value
        QString source;                      // who sent it
        QDateTime since;
        std::string own;  // the panel's value
    };
    std::array<ItemView, 5> View() const;
    const PlayoutSettings& Settings() const { return settings_; }
    // One line per thing the station should know: settings replaced by defaults, the port, the
    // file, the refusals.
    QStringList Status() const;
    QStringList LastRefusals() const;
    PlayoutLog& Log() { return log_; }

    // Called whenever what the dialog shows changed.
    std::function<void()> changed;

private:
    friend class ConnectionStream;

    // Logs what came and applies its updates; gives what goes back to the peer.
    PeerReply TakeEvents(const QString& source, const playout::StreamEvents& events);
    void Offer(const playout::Update& update, const QString& source);
    void TakeFile(const QByteArray& content);
    void OpenParts(const PlayoutSettings& previous, bool wasOn);
    void CloseParts();
    void SendOwnValues();
    // Runs the on-air model's due work (what waits for its turn, expiry, an announcement's
    // end) when the link's timer fires.
    void Tick();
    // Logs the start of a traffic announcement from playout, with the time it ends by itself.
    void NoteAnnouncement(const std::optional<std::chrono::system_clock::time_point>& before);
    // Runs `work`; gives whether it succeeded.
    bool Attempt(const QString& what, const std::function<void()>& work);
    void ScheduleTick();
    void Changed();

    Panel panel_;
    playout::Clock& clock_;
    PlayoutSettings settings_;
    std::vector<std::string> settingProblems_;
    PlayoutLog log_;
    std::unique_ptr<playout::OnAir> onAir_;
    std::unique_ptr<NowPlayingWatch> file_;
    std::unique_ptr<PlayoutListener> listener_;
    QString fileProblem_;
    QString templateProblem_;
    QStringList allowProblems_;
    QString lastFailure_;
    QString scheduleProblem_;
    QStringList lastRejected_;
    QTimer apply_;
    QTimer tick_;
};

}  // namespace tarvix
