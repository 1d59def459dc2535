#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playout/Clock.h"
#include "playout/Item.h"

namespace tarvix::playout {

// What is on the air for the items playout may set: for each, the value playout sent while it
// stands and no schedule window holds playout back (PLAYOUT=OFF), else the value the station's
// schedule sets now, else the panel's own value (what its field holds now). The rule between the
// three is this model's alone: the link, the schedule's timer and the window ask it, by the
// typed item.
//
// The schedule's values come whole (SetSchedule) whenever what the schedule sets changes: the
// items whose value on the air changes with it go to the card. While PLAYOUT=OFF is in effect
// playout's values still come, stand and expire, but do not go to the card; when it ends,
// playout's values still standing go back.
//
// A playout value stands until playout replaces it or clears it (Clears() in Item.h), until
// playout has not sent it for longer than the expiry, or until EndAll(). A traffic
// announcement from playout (TA "1") also ends by itself once it has been on the air for
// kLongestAnnouncement, however often playout repeats it, so that a playout system that dies
// during an announcement does not leave receivers tuned to it for good. Many playout systems
// repeat their TA 1 every few seconds, so after that end a TA 1 from playout is held back
// (taken, not put on the air) until playout has sent a TA 0 or EndAll() ran: otherwise the
// announcement would start again at the next repeat. When a value ends, the panel's own value
// of that item goes to the card at once, whatever the hold.
//
// The card gets few calls whatever playout sends: a value from playout for an item goes to the
// card at most once per kItemTurn (every card call for the item counts: its end, an empty
// radiotext, the value put back when playout's ends), and a radiotext from any road at most once
// per minimum hold besides (the operator's own text, from an upload or a start, and the
// schedule's count as well; receivers need about 8 s to take one in). A value that comes before
// its turn waits; a newer one for the same item replaces the one waiting, and the last one goes
// out when its turn comes (Tick()). A burst of any length thus costs one call per item at once
// and one at its turn. A radiotext equal to the one the card holds is not sent again.
//
// The panel's own value goes to the card only where the card takes it (CardTakes() in Item.h):
// a list of the panel without a selected entry gives none, and OwnLeftOut() names such items.
//
// Contract: every call (Apply, EndAll, PutOwnValues, SetSchedule, Tick) may send to the card, so
// the caller makes them only between the card sequences of the panel (an upload, the start-up
// sequence), never inside one; and it calls NoteUploaded() for each item that the panel sends
// itself, so that the model knows what the card holds. Tick() is called at NextDeadline(), or
// later: whatever is overdue is done then.
class OnAir {
public:
    // The panel's own value of an item, encoded as the upload encodes it.
    using OwnValue = std::function<std::string(Item)>;
    // Sends one item to the card. An error it raises reaches the caller of the operation that
    // sent, and the model's state stays as before that send.
    using SendToCard = std::function<void(Item item, const std::string& value)>;

    // The shortest time between two card calls for one item on playout's behalf.
    static constexpr std::chrono::seconds kItemTurn{1};
    // The longest a traffic announcement from playout stays on the air.
    static constexpr std::chrono::minutes kLongestAnnouncement{15};

    // A value from playout and where and since when it is on the air.
    struct Standing {
        std::string value;
        std::string source;  // "192.168.1.20 TCP", the file's path, …
        std::chrono::system_clock::time_point since;
    };

    // Why a playout value ended without playout or the operator ending it.
    enum class EndReason { Expired, LongestAnnouncement };
    struct Ended {
        Item item;
        std::string value;  // playout's value that ended
        EndReason reason;
    };

    // A value the schedule sets: its line in the schedule's text and since when it is in
    // effect.
    struct Scheduled {
        std::string value;
        int line = 0;
        std::chrono::system_clock::time_point since;

        bool operator==(const Scheduled&) const = default;
    };
    // What the schedule sets at present; all empty while the schedule is off.
    struct ScheduleState {
        std::array<std::optional<Scheduled>, kItems.size()> items;  // by Item
        std::optional<Scheduled> playoutOff;                        // PLAYOUT=OFF in effect

        bool operator==(const ScheduleState&) const = default;
    };
    // Which of the schedule's items SetSchedule sends.
    enum class ScheduleSend {
        Changes,        // those whose value on the air changes
        EveryScheduled  // also each item the schedule sets, as a start sends them
    };
    // Called after a value of the schedule went to the card, for the log.
    using ScheduledSent = std::function<void(Item item, const Scheduled& scheduled)>;

    // Where the value on the air of an item comes from.
    enum class Road { Panel, Schedule, Playout };
    struct Now {
        std::string value;
        Road road = Road::Panel;
        std::string source;  // playout's: "192.168.1.20 TCP", the file's path, …
        int line = 0;        // the schedule's
        // Since when; for the panel's own, when it last went to the card, if it did.
        std::optional<std::chrono::system_clock::time_point> since;
    };

    OnAir(const Clock& clock, OwnValue ownValue, SendToCard sendToCard);

    // 0 lets a radiotext through at its item's turn.
    void SetMinimumHold(std::chrono::seconds hold);
    // 0: a playout value stands until it is replaced, cleared or ended.
    void SetExpiry(std::chrono::seconds expiry);

    // What became of a value from playout.
    enum class Applied { Taken, AnnouncementHeldBack };
    Applied Apply(const Update& update, const std::string& source);
    // The operator's "End playout text", or the link switched off: every playout value ends
    // at once and what waits is dropped.
    void EndAll();
    // The panel's own value of every item the schedule does not set to the card, as a start with
    // the link on sends them: the card keeps what it was last given, perhaps a song of the run
    // before. The schedule's start has sent the items it sets (ScheduleSend::EveryScheduled).
    void PutOwnValues();
    // What the schedule sets from now on; sends as `send` says. A radiotext waits for the hold.
    void SetSchedule(ScheduleState state, ScheduleSend send);
    const ScheduleState& Schedule() const { return schedule_; }
    void OnScheduledSent(ScheduledSent scheduledSent);

    // Sends what waits and whose turn came, and ends what expired; gives what ended by itself.
    std::vector<Ended> Tick();
    // When Tick() has something to do next: a waiting value's turn, an expiry, the end of an
    // announcement.
    std::optional<std::chrono::steady_clock::time_point> NextDeadline() const;

    // What "Update RDS" sends for the item: the value on the air by the rule above.
    std::string ValueOnAir(Item item) const;
    // The same, with where it comes from and since when.
    Now OnAirNow(Item item) const;
    // Playout's value of the item on the air, if one stands.
    std::optional<Standing> Playout(Item item) const;
    // Playout's newest value of the item waiting for its turn, if any; an empty radiotext is
    // the end of playout's text, waiting.
    std::optional<Standing> Waiting(Item item) const;
    // When playout's traffic announcement on the air ends by itself, if one is on the air.
    std::optional<std::chrono::system_clock::time_point> AnnouncementEnds() const;
    // The items whose own value was due on the card and was left out, since the card would not
    // take it; until the panel's own value of the item goes out again.
    std::vector<Item> OwnLeftOut() const;

    // "Update RDS" sent `value` for the item: the card holds it now; for the radiotext, the
    // hold counts from now.
    void NoteUploaded(Item item, const std::string& value);

private:
    struct Held {
        Standing standing;
        std::chrono::steady_clock::time_point lastReceived;
        // When it went to the card; for a waiting value, when it came.
        std::chrono::steady_clock::time_point onAir;
    };
    struct Slot {
        std::optional<Held> playout;
        std::optional<Held> waiting;
        std::optional<std::chrono::steady_clock::time_point> lastPlayoutSend;
        bool ownLeftOut = false;
        // TA only: playout's announcement ended by itself, and playout has not sent a TA 0 since.
        bool announcementSpent = false;
        // The schedule's or the panel's value is due on the card once its turn comes.
        bool baseDue = false;
        std::optional<std::chrono::system_clock::time_point> ownSince;
    };

    Slot& SlotOf(Item item) { return slots_[static_cast<std::size_t>(item)]; }
    const Slot& SlotOf(Item item) const { return slots_[static_cast<std::size_t>(item)]; }
    bool Expired(const Held& held) const;
    bool IsAnnouncement(Item item, const Held& held) const;
    std::chrono::steady_clock::time_point AnnouncementEnd(const Held& held) const;
    // When playout's `value` for the item may go to the card.
    std::chrono::steady_clock::time_point Turn(Item item, const std::string& value) const;
    // Playout's value (or its end) to the card now.
    void Put(Item item, const Held& held);
    bool PlayoutHeldBack() const { return schedule_.playoutOff.has_value(); }
    bool PlayoutOnTop(Item item) const { return SlotOf(item).playout && !PlayoutHeldBack(); }
    const std::optional<Scheduled>& ScheduledOf(Item item) const {
        return schedule_.items[static_cast<std::size_t>(item)];
    }
    // What goes on the air without playout: the schedule's value, else the panel's own.
    std::string BaseValue(Item item) const;
    // When the schedule's or the panel's value of the item may go to the card.
    std::chrono::steady_clock::time_point BaseTurn(Item item) const;
    // Playout's value of the item ends; the schedule's or the panel's goes to the card.
    void End(Item item);
    void PutBase(Item item);
    void Send(Item item, const std::string& value);

    const Clock& clock_;
    OwnValue ownValue_;
    SendToCard sendToCard_;
    ScheduledSent scheduledSent_;
    ScheduleState schedule_;
    std::chrono::seconds hold_{10};
    std::chrono::seconds expiry_{0};
    std::array<Slot, kItems.size()> slots_;
    // What the card holds as its radiotext, when known, and when it got it.
    std::optional<std::string> cardRadiotext_;
    std::optional<std::chrono::steady_clock::time_point> lastRadiotextSent_;
};

}  // namespace tarvix::playout
