#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "playout/Clock.h"
#include "playout/Item.h"

namespace tarvix::playout {

// What is on the air for the items playout may set: for each, the value playout sent while it
// stands, else the panel's own value (what its field holds now).
//
// A playout value stands until playout replaces it or clears it (Clears() in Item.h), until
// playout has not sent it for longer than the expiry, or until EndAll(). When it ends, the
// panel's own value of that item goes to the card at once, whatever the hold. Playout sending
// the value that stands again keeps it standing: the expiry counts from the last time it came.
//
// Radiotext goes to the card at most once per minimum hold (the operator's own text, sent when
// playout's ends, counts as well): a text that comes before its turn waits, a newer one replaces
// the one waiting, and the last one goes out when its turn comes (Tick()). A text equal to the
// one the card holds is not sent again. The other items go to the card as they come.
//
// Contract: every call (Apply, EndAll, Tick, the setters) may send to the card, so the caller
// makes them only between the card sequences of the panel (an upload, the start-up sequence),
// never inside one; and it calls NotePanelRadiotext() for each radiotext that the panel sends
// itself, so that the model knows what the card holds. Tick() is called at NextDeadline(), or
// later: whatever is overdue is done then.
class OnAir {
public:
    // The panel's own value of an item, encoded as the upload encodes it.
    using OwnValue = std::function<std::string(Item)>;
    // Sends one item to the card: item name ("RT", "TA", …) and value. An error it raises
    // reaches the caller of the operation that sent, and the model's state stays as before
    // that send.
    using SendToCard = std::function<void(const std::string& item, const std::string& value)>;

    // A value from playout and where and since when it is on the air.
    struct Standing {
        std::string value;
        std::string source;  // "192.168.1.20 TCP", the file's path, …
        std::chrono::system_clock::time_point since;
    };

    OnAir(const Clock& clock, OwnValue ownValue, SendToCard sendToCard);

    // 0 lets every radiotext through at once.
    void SetMinimumHold(std::chrono::seconds hold);
    // 0: a playout value stands until it is replaced, cleared or ended.
    void SetExpiry(std::chrono::seconds expiry);

    void Apply(const Update& update, const std::string& source);
    // The operator's "End playout text", or the link switched off: every playout value ends
    // and the waiting radiotext is dropped.
    void EndAll();
    void Tick();
    // When Tick() has something to do next: a waiting radiotext's turn, a value's expiry.
    std::optional<std::chrono::steady_clock::time_point> NextDeadline() const;

    // What "Update RDS" sends for the item: playout's standing value, else the panel's own.
    std::string ValueOnAir(Item item) const;
    // Playout's value of the item on the air, if one stands.
    std::optional<Standing> Playout(Item item) const;
    // The radiotext from playout waiting for its turn, if any.
    std::optional<Standing> WaitingRadiotext() const;

    // The panel itself sent this radiotext to the card (an upload, the start-up sequence): the
    // card holds it now, and the hold counts from now.
    void NotePanelRadiotext(const std::string& value);

private:
    struct Held {
        Standing standing;
        std::chrono::steady_clock::time_point lastReceived;
    };

    std::optional<Held>& Slot(Item item) { return playout_[static_cast<std::size_t>(item)]; }
    const std::optional<Held>& Slot(Item item) const {
        return playout_[static_cast<std::size_t>(item)];
    }
    bool Expired(const Held& held) const;
    std::chrono::steady_clock::time_point RadiotextTurn() const;
    void ApplyRadiotext(const std::string& value, const std::string& source);
    // Playout's value of the item ends; the panel's own goes to the card.
    void End(Item item);
    void SendRadiotext(const std::string& value);
    void Send(Item item, const std::string& value);

    const Clock& clock_;
    OwnValue ownValue_;
    SendToCard sendToCard_;
    std::chrono::seconds hold_{10};
    std::chrono::seconds expiry_{0};
    std::array<std::optional<Held>, kItems.size()> playout_;
    std::optional<Held> waiting_;
    // What the card holds as its radiotext, when known, and when it got it.
    std::optional<std::string> cardRadiotext_;
    std::optional<std::chrono::steady_clock::time_point> lastRadiotextSent_;
};

}  // namespace tarvix::playout
