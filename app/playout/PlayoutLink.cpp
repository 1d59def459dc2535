/*
 * Brings playout's commands and now-playing texts into one on-air model and carries what that
 * model decides to the card, the log and the status lines. Bytes from a connection, datagrams and
 * the watched file's content each become updates, and these go through Offer() to the model; its
 * card calls come back through the callback set in the constructor. ApplySettings() compares the
 * stored settings with those in force and opens, reopens or closes the port and the file. Work
 * that falls due later hangs on a single timer: ScheduleTick() arms it for the model's next
 * deadline and Tick() does the work. Model calls that can reach the card run inside Attempt(),
 * which turns an ordinary error into a status line.
 */
#include "app/playout/PlayoutLink.h"

#include <algorithm>
#include <chrono>

#include "app/ErrorBoxes.h"
#include "app/Text8.h"
#include "app/playout/AllowList.h"
#include "app/playout/NowPlayingWatch.h"
#include "app/playout/PlayoutListener.h"
#include "playout/Clock.h"
#include "playout/NowPlayingFile.h"
#include "playout/OnAir.h"
#include "playout/Stream.h"

namespace tarvix {
namespace {

// Counted from the last change, since each one starts the timer anew: changes at 0, 300 and 600 ms
// are applied once, at 1300 ms.
constexpr int kApplyDelayMilliseconds = 700;
// The list drops its oldest entry first: a ninth rejected line pushes out the first.
constexpr int kRejectedKept = 8;

// The size is passed along, so a zero byte inside the text does not cut it short.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Offer() hands the source's name to the model in this form and View() turns it back with
// FromUtf8(), so the two must keep the same encoding.
std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Both clocks count from the start of 1970 in UTC, so the milliseconds carry over as they are;
// anything finer is cut off. The QDateTime shows local time.
QDateTime WallTime(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count());
}

// A card value as the log shows it: its bytes in the code page, quoted.
QString Quoted(const std::string& value) {
    return QLatin1Char('"') + FromText8(value) + QLatin1Char('"');
}

QString ClockTime(std::chrono::system_clock::time_point time) {
    return WallTime(time).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// A string_view need not end in a zero, hence the explicit length.
QString PlayoutItemCaption(playout::Item item) {
    const std::string_view name = playout::CardItemName(item);
    return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

// One connection's stream of lines and frames, applied as it comes.
class ConnectionStream final : public PeerStream {
public:
    // Holds a plain reference to the link, so no stream may outlive it; the listener owns the
    // streams, and the link's destructor closes the listener first.
    ConnectionStream(PlayoutLink& link, QString source) : link_(link), source_(std::move(source)) {}

    PeerReply Take(const QByteArray& bytes) override {
        return link_.TakeEvents(
            source_,
            stream_.Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
    }
    PeerReply Finish() override { return link_.TakeEvents(source_, stream_.Finish()); }

private:
    PlayoutLink& link_;
    QString source_;
    // One parser for the connection's whole life, since a slice of bytes can end in the middle of
    // a line.
    playout::Stream stream_{playout::Transport::Connection};
};

PlayoutLink::PlayoutLink(Panel panel, playout::Clock& clock)
    : panel_(std::move(panel)), clock_(clock) {
    // The model reaches the panel and the card only through these two callbacks. The card call
    // comes before the log line, so a send that throws leaves no "to the card" entry behind.
    onAir_ = std::make_unique<playout::OnAir>(
        clock_, [this](playout::Item item) { return panel_.ownValue(item); },
        [this](playout::Item item, const std::string& value) {
            panel_.send(item, value);
            log_.Write(
                QStringLiteral("to the card: %1 %2").arg(PlayoutItemCaption(item), Quoted(value)));
        });
    onAir_->OnScheduledSent([this](playout::Item item, const playout::OnAir::Scheduled& value) {
        log_.Write(QStringLiteral("the schedule's %1 %2 from line %3")
                       .arg(PlayoutItemCaption(item), Quoted(value.value))
                       .arg(value.line));
    });
    apply_.setSingleShot(true);
    apply_.setInterval(kApplyDelayMilliseconds);
    connect(&apply_, &QTimer::timeout, this, [this] { RunGuarded([this] { ApplySettings(); }); });
    tick_.setSingleShot(true);
    connect(&tick_, &QTimer::timeout, this, [this] { RunGuarded([this] { Tick(); }); });
}

PlayoutLink::~PlayoutLink() {
    // Done here, while every member still exists: left to member destruction, the timers and lists
    // declared after the port and the file would be gone before them, though their handlers use
    // these.
    CloseParts();
}

void PlayoutLink::Start() {
    ApplySettings();
    // Comes after ApplySettings(), which tells whether the link is on and gives the model its hold
    // and expiry before the first values are sent.
    if (settings_.link) SendOwnValues();
}

void PlayoutLink::SendOwnValues() {
    log_.Write(QStringLiteral("the panel's own values to the card"));
    Attempt(QStringLiteral("sending the panel's own values"), [this] { onAir_->PutOwnValues(); });
}

void PlayoutLink::SettingsChanged() {
    apply_.start();
}

void PlayoutLink::ApplySettings() {
    // A delayed run still pending would only repeat this one.
    apply_.stop();
    // A copy, because settings_ is overwritten below and OpenParts() needs the old values to tell
    // which part changed.
    const PlayoutSettings previous = settings_;
    const bool wasOn = static_cast<bool>(listener_) || static_cast<bool>(file_);
    PlayoutSettingsRead read;
    // The hive cannot be read (another program keeps it locked): a link on the air stays as it
    // is rather than going off, and a later change is read again.
    if (!Attempt(QStringLiteral("reading the link's settings"),
                 [&read] { read = ReadPlayoutSettings(); })) {
        return;
    }
    // The same problems found again at a later read are not logged again. The comparison has to
    // come before the new list is moved into settingProblems_.
    if (read.problems != settingProblems_) {
        for (const std::string& problem : read.problems) log_.Report(FromText8(problem));
    }
    settings_ = std::move(read.settings);
    settingProblems_ = std::move(read.problems);
    onAir_->SetMinimumHold(std::chrono::seconds(settings_.holdSeconds));
    onAir_->SetExpiry(std::chrono::seconds(settings_.expirySeconds));
    if (settings_.link) {
        OpenParts(previous, wasOn);
    } else if (wasOn) {
        // The inputs close before the values end, so nothing can still come in and put a playout
        // value back.
        CloseParts();
        EndAll(QStringLiteral("the link was switched off"));
        log_.Report(QStringLiteral("link off"));
    }
    // A new hold or expiry can move the model's next deadline, so the timer is set again even when
    // no part was reopened.
    ScheduleTick();
    Changed();
}

void PlayoutLink::OpenParts(const PlayoutSettings& previous, bool wasOn) {
    if (!wasOn) log_.Report(QStringLiteral("link on"));
    // The allowed addresses count as well, since the listener gets its list only when it is built.
    // A change of the hold alone touches neither part, and peers stay connected.
    const bool portChanged =
        !wasOn || previous.port != settings_.port || previous.allow != settings_.allow;
    if (portChanged) {
        // The old listener must be gone before the new one is built: with only the allowed
        // addresses changed, both would want the same port. Its connections end with it.
        listener_.reset();
        if (settings_.port != 0) {
            const AllowList allow(FromText8(settings_.allow));
            allowProblems_.clear();
            for (const QString& entry : allow.Rejected()) {
                allowProblems_.append(QStringLiteral("'%1' in the allowed addresses is neither "
                                                     "an address nor a network; left out")
                                          .arg(entry));
            }
            for (const QString& entry : allow.TooWide()) {
                allowProblems_.append(
                    QStringLiteral("Warning: '%1' in the allowed addresses lets in a whole "
                                   "network of the world or more")
                        .arg(entry));
            }
            for (const QString& problem : allowProblems_) log_.Report(problem);
            PlayoutListener::Handlers handlers{
                [this](const QString& peer) -> std::unique_ptr<PeerStream> {
                    // The peer's name comes without its port number here, so two connections from
                    // one machine appear under the same source.
                    return std::make_unique<ConnectionStream>(*this, peer + QStringLiteral(" TCP"));
                },
                [this](const QString& peer, const QByteArray& datagram) {
                    // Each datagram is read by itself, with nothing kept from the one before; only
                    // a connection has a parser that lives on.
                    return TakeEvents(
                        peer + QStringLiteral(" UDP"),
                        playout::Stream::ReadDatagram(std::string_view(
                            datagram.constData(), static_cast<size_t>(datagram.size()))));
                },
                [this](const QString& line) { log_.Write(line); },
                [this](const QString& line) { log_.Report(line); }, [this] { Changed(); }};
            // The constructor already tries to open the port and may call the report and changed
            // handlers while listener_ is still null. Status() then says there is no port, until
            // ApplySettings() ends with its own Changed().
            listener_ =
                std::make_unique<PlayoutListener>(settings_.port, allow, std::move(handlers));
        }
    }
    // A changed template also starts a new watch, even when the path is the same.
    const bool fileChanged = !wasOn || previous.file != settings_.file ||
                             previous.textTemplate != settings_.textTemplate;
    if (fileChanged) {
        file_.reset();
        fileProblem_.clear();
        // A problem in the template is reported and shown but does not keep the file from being
        // watched.
        const std::optional<std::string> templateProblem =
            playout::TemplateProblem(FromText8(settings_.textTemplate).toStdU16String());
        templateProblem_ = templateProblem ? FromUtf8(*templateProblem) : QString();
        if (templateProblem) log_.Report(templateProblem_);
        if (!settings_.file.empty()) {
            NowPlayingWatch::Handlers handlers{
                [this](const QByteArray& content) { TakeFile(content); },
                [this](const QString& problem) {
                    // An empty problem means that the file can be read again; storing it takes the
                    // old line out of Status().
                    fileProblem_ = problem;
                    log_.Report(problem.isEmpty() ? QStringLiteral("the now-playing file reads "
                                                                   "again")
                                                  : problem);
                    Changed();
                }};
            file_ = std::make_unique<NowPlayingWatch>(FromText8(settings_.file), clock_,
                                                      std::move(handlers));
        }
    }
}

void PlayoutLink::CloseParts() {
    // The problem texts go with their parts, while failures, rejected lines and setting problems
    // stay, as they belong to the link as a whole.
    listener_.reset();
    file_.reset();
    fileProblem_.clear();
    templateProblem_.clear();
    allowProblems_.clear();
}

// Everything received is logged before any of it is applied, so the log shows a command ahead of
// the card calls it causes. The replies were already made when the bytes were read and do not
// depend on how the card calls go. For a connection, the two flags returned tell the listener to
// end its wait for a first valid line, or to close on a browser's request.
PeerReply PlayoutLink::TakeEvents(const QString& source, const playout::StreamEvents& events) {
    for (const playout::Received& received : events.received) {
        // All three texts go into one arg() call: a peer's text that contains "%3" stays as it was
        // sent, where chained calls would fill it in.
        const QString line = QStringLiteral("from %1: %2 -> %3")
                                 .arg(source, FromUtf8(received.what), FromUtf8(received.answer));
        log_.Write(line);
        if (!received.accepted) {
            lastRejected_.append(QDateTime::currentDateTime().toString(Qt::ISODate) +
                                 QLatin1Char(' ') + line);
            while (lastRejected_.size() > kRejectedKept) lastRejected_.removeFirst();
        }
    }
    if (events.httpRequest) {
        log_.Write(QStringLiteral("from %1: a web browser's request, closed").arg(source));
    }
    // Each update has its own Attempt() inside Offer(), so one that fails with an ordinary error
    // does not hold up those after it.
    for (const playout::Update& update : events.updates) Offer(update, source);
    ScheduleTick();
    Changed();
    return {QByteArray::fromStdString(events.replies), events.sawValid, events.httpRequest};
}

// Each content gives exactly one update, with the file's path as its source. The template is taken
// from the settings in force at that moment.
void PlayoutLink::TakeFile(const QByteArray& content) {
    const std::u16string textTemplate = FromText8(settings_.textTemplate).toStdU16String();
    const playout::Update update = playout::NowPlayingUpdate(
        std::string_view(content.constData(), static_cast<size_t>(content.size())), textTemplate);
    const QString source = FromText8(settings_.file);
    log_.Write(QStringLiteral("from %1: %2 %3")
                   .arg(source, PlayoutItemCaption(update.item), Quoted(update.value)));
    Offer(update, source);
    ScheduleTick();
    Changed();
}

void PlayoutLink::Offer(const playout::Update& update, const QString& source) {
    // Taken before Apply(), so that NoteAnnouncement() can tell a new or moved end from one
    // already logged.
    const auto announcement = onAir_->AnnouncementEnds();
    // Stands if Apply() throws, so a failed update is not also logged as held back.
    auto applied = playout::OnAir::Applied::Taken;
    Attempt(QStringLiteral("%1 from %2").arg(PlayoutItemCaption(update.item), source),
            [&] { applied = onAir_->Apply(update, ToUtf8(source)); });
    if (applied == playout::OnAir::Applied::AnnouncementHeldBack) {
        log_.Write(QStringLiteral("from %1: TA 1 held back: playout's last announcement ended by "
                                  "itself after %2 minutes, and a new one goes on the air only "
                                  "after playout's TA 0")
                       .arg(source)
                       .arg(playout::OnAir::kLongestAnnouncement.count()));
    }
    NoteAnnouncement(announcement);
}

void PlayoutLink::Tick() {
    const auto announcement = onAir_->AnnouncementEnds();
    const bool done = Attempt(QStringLiteral("a waiting or expired value"), [this] {
        // The ended values are logged only once the model's whole turn has succeeded; if it
        // throws, none of them is.
        for (const playout::OnAir::Ended& ended : onAir_->Tick()) {
            const QString what =
                QStringLiteral("%1 %2").arg(PlayoutItemCaption(ended.item), Quoted(ended.value));
            if (ended.reason == playout::OnAir::EndReason::Expired) {
                log_.Write(QStringLiteral("playout's %1 expired: not sent again within %2 s; "
                                          "the panel's own is back")
                               .arg(what)
                               .arg(settings_.expirySeconds));
            } else {
                log_.Write(QStringLiteral("playout's %1 ended by itself after %2 minutes, the "
                                          "longest a traffic announcement stays; the panel's "
                                          "own is back")
                               .arg(what)
                               .arg(playout::OnAir::kLongestAnnouncement.count()));
            }
        }
    });
    NoteAnnouncement(announcement);
    if (!done) {
        // What failed is still due: tried again a turn later, not at once and again at once.
        tick_.start(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(playout::OnAir::kItemTurn)
                .count()));
        Changed();
        return;
    }
    ScheduleTick();
    Changed();
}

void PlayoutLink::NoteAnnouncement(
    const std::optional<std::chrono::system_clock::time_point>& before) {
    const auto ends = onAir_->AnnouncementEnds();
    // Logs a new end or a moved one: from none to 12:10 gives a line, from 12:10 to 12:10 none,
    // from 12:10 to 12:12 a line again. An announcement that is over gives none.
    if (ends && ends != before) {
        log_.Write(QStringLiteral("playout's traffic announcement is on the air; it ends by "
                                  "itself at %1 unless playout ends it before")
                       .arg(ClockTime(*ends)));
    }
}

// Has to run after whatever may change the model's deadlines. Starting the timer replaces the wait
// already set, and without a deadline it is stopped, so an outdated one cannot fire.
void PlayoutLink::ScheduleTick() {
    const auto deadline = onAir_->NextDeadline();
    if (!deadline) {
        tick_.stop();
        return;
    }
    tick_.start(static_cast<int>(clock_.RealWaitUntil(*deadline).count()));
}

void PlayoutLink::EndAll(const QString& why) {
    log_.Report(QStringLiteral("playout values ended: %1").arg(why));
    Attempt(QStringLiteral("putting the panel's own values back"), [this] { onAir_->EndAll(); });
    ScheduleTick();
    Changed();
}

void PlayoutLink::NoteUploaded(playout::Item item, const std::string& value) {
    onAir_->NoteUploaded(item, value);
    Changed();
}

std::optional<std::string> PlayoutLink::StandingValue(playout::Item item) const {
    const auto standing = onAir_->Playout(item);
    if (!standing) return std::nullopt;
    return standing->value;
}

std::string PlayoutLink::ValueOnAir(playout::Item item) const {
    return onAir_->ValueOnAir(item);
}

std::array<PlayoutLink::ItemView, 5> PlayoutLink::View() const {
    std::array<ItemView, 5> view{};
    // The view has five rows and the loop follows kItems, so a further item also needs a larger
    // array in the header.
    for (std::size_t i = 0; i < playout::kItems.size(); ++i) {
        const playout::Item item = playout::kItems[i];
        ItemView& row = view[i];
        row.item = item;
        row.own = panel_.ownValue(item);
        // Without a standing value the row keeps an empty `playout`, an empty source and an
        // invalid date.
        if (const auto standing = onAir_->Playout(item)) {
            row.playout = standing->value;
            row.source = FromUtf8(standing->source);
            row.since = WallTime(standing->since);
        }
    }
    return view;
}

playout::OnAir::Now PlayoutLink::OnAirNow(playout::Item item) const {
    return onAir_->OnAirNow(item);
}

void PlayoutLink::SetSchedule(const playout::OnAir::ScheduleState& state,
                              playout::OnAir::ScheduleSend send) {
    Attempt(QStringLiteral("the schedule's values"), [&] { onAir_->SetSchedule(state, send); });
    // The schedule's values can leave something waiting for its turn, so the deadline is asked for
    // again.
    ScheduleTick();
    Changed();
}

const playout::OnAir::ScheduleState& PlayoutLink::Schedule() const {
    return onAir_->Schedule();
}

void PlayoutLink::SetScheduleProblem(const QString& problem) {
    // The same problem set repeatedly is logged once. Clearing it is not logged but still
    // refreshes the dialog.
    if (problem == scheduleProblem_) return;
    scheduleProblem_ = problem;
    if (!problem.isEmpty()) log_.Report(problem);
    Changed();
}

QStringList PlayoutLink::Status() const {
    QStringList lines;
    // These problems and the schedule's come before the check of the switch, so they show even
    // while the link is off.
    for (const std::string& problem : settingProblems_) lines.append(FromText8(problem));
    if (!scheduleProblem_.isEmpty()) lines.append(scheduleProblem_);
    if (!settings_.link) {
        lines.append(QStringLiteral("The link is off."));
        return lines;
    }
    // Three cases: no listener because the port is 0, one that listens, and one that could not
    // open its port and gives its own reason.
    if (!listener_) {
        lines.append(QStringLiteral("No network port (port 0)."));
    } else if (listener_->Listening()) {
        lines.append(QStringLiteral("Listening on %1 port %2 (TCP and UDP), %3; %4 connected.")
                         .arg(listener_->Where())
                         .arg(settings_.port)
                         .arg(settings_.allow.empty() ? QStringLiteral("this machine only")
                                                      : QStringLiteral("this machine and ") +
                                                            FromText8(settings_.allow))
                         .arg(listener_->ConnectionCount()));
    } else {
        lines.append(listener_->Problem());
    }
    lines.append(allowProblems_);
    if (listener_ && listener_->RefusedCount() > 0) {
        lines.append(QStringLiteral("Refused: %1 from addresses not allowed.")
                         .arg(listener_->RefusedCount()));
    }
    if (!file_) {
        lines.append(QStringLiteral("No now-playing file."));
    } else if (!fileProblem_.isEmpty()) {
        lines.append(fileProblem_);
    } else {
        lines.append(QStringLiteral("Watching %1.").arg(file_->Path()));
    }
    if (!templateProblem_.isEmpty()) lines.append(templateProblem_);
    if (!lastFailure_.isEmpty()) lines.append(lastFailure_);
    if (const auto ends = onAir_->AnnouncementEnds()) {
        lines.append(QStringLiteral("Traffic announcement from playout on the air; it ends by "
                                    "itself at %1 unless playout ends it before.")
                         .arg(ClockTime(*ends)));
    }
    for (const playout::Item item : playout::kItems) {
        // An empty waiting value stands for the return to the panel's own, so it is named in words
        // and not shown as empty quotes.
        if (const auto waiting = onAir_->Waiting(item)) {
            lines.append(QStringLiteral("Waiting for its turn: %1 %2")
                             .arg(PlayoutItemCaption(item),
                                  waiting->value.empty() ? QStringLiteral("(the panel's own)")
                                                         : Quoted(waiting->value)));
        }
    }
    for (const playout::Item item : onAir_->OwnLeftOut()) {
        lines.append(QStringLiteral("Left out: the panel's own %1 %2, which the card would not "
                                    "take; select a value in the RDS panel and press \"Update "
                                    "RDS\".")
                         .arg(PlayoutItemCaption(item), Quoted(panel_.ownValue(item))));
    }
    return lines;
}

QStringList PlayoutLink::LastRefusals() const {
    // Two lists one after the other, not merged by time: addresses the listener refused, then
    // lines that were rejected. The first goes when the listener is replaced, the second stays
    // with the link.
    QStringList lines = listener_ ? listener_->LastRefusals() : QStringList();
    lines.append(lastRejected_);
    return lines;
}

bool PlayoutLink::Attempt(const QString& what, const std::function<void()>& work) {
    // The one place where the link's work fails: its status line stands until work succeeds
    // again. What is no ordinary error (the card gone) goes on to the window's guard.
    try {
        // Anything thrown that is not a std::exception passes straight through, and the caller's
        // remaining steps, such as ScheduleTick(), are then skipped.
        work();
    } catch (const std::exception& error) {
        lastFailure_ = QStringLiteral("Failed: %1: %2").arg(what, FromText8(error.what()));
        log_.Report(lastFailure_);
        Changed();
        return false;
    }
    // The failure line belongs to no particular task: if one update fails and the next succeeds,
    // the line leaves the status, and only the log still has it.
    if (!lastFailure_.isEmpty()) {
        lastFailure_.clear();
        Changed();
    }
    return true;
}

void PlayoutLink::Changed() {
    // The callback is empty until someone sets it, and calling an empty std::function would throw.
    if (changed) changed();
}

}  // namespace tarvix
