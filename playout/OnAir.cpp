/*
 * Decides, item by item, which of three values the card gets: playout's, the schedule's or the
 * panel's own. Apply takes playout's values and SetSchedule the schedule's; what may go out now is
 * sent, and the rest stays in the item's slot as a waiting value or a due flag for Tick, whose
 * next moment NextDeadline computes. Playout's values leave through Put, the other two through
 * PutBase, and both use Send, the one place that calls the card. Steady time decides turns, holds
 * and expiry; wall time is only kept to be reported.
 */
#include "playout/OnAir.h"

#include <algorithm>
#include <utility>

#include "rds/Vocabulary.h"

namespace tarvix::playout {

OnAir::OnAir(const Clock& clock, OwnValue ownValue, SendToCard sendToCard)
    : clock_(clock), ownValue_(std::move(ownValue)), sendToCard_(std::move(sendToCard)) {}

void OnAir::SetMinimumHold(std::chrono::seconds hold) {
    hold_ = hold;
}

void OnAir::SetExpiry(std::chrono::seconds expiry) {
    expiry_ = expiry;
}

OnAir::Applied OnAir::Apply(const Update& update, const std::string& source) {
    Slot& slot = SlotOf(update.item);
    const auto now = clock_.Steady();
    if (update.item == Item::TA) {
        const bool announcement = rds::ReadFlag(update.value) == true;
        // Refused before anything in the slot changes. A value that does not read as true clears
        // the mark, so the TA 1 after it counts as a new announcement.
        if (announcement && slot.announcementSpent) return Applied::AnnouncementHeldBack;
        if (!announcement) slot.announcementSpent = false;
    }
    if (Clears(update)) {
        // With no playout value standing there is nothing to end, so only a waiting one is
        // dropped. Otherwise the clear goes on below like any other value, and may have to wait.
        if (!slot.playout) {
            slot.waiting.reset();
            return Applied::Taken;
        }
    } else if (slot.playout && slot.playout->standing.value == update.value) {
        // Already on the air: it stands longer, and nothing older waits to replace it.
        slot.playout->standing.source = source;
        // Only the expiry starts anew. The time it went on the air stays, so a TA 1 repeated every
        // 5 seconds still ends after its 15 minutes.
        slot.playout->lastReceived = now;
        slot.waiting.reset();
        return Applied::Taken;
    } else if (update.item == Item::RT && update.value == cardRadiotext_) {
        // The panel's own text on the card: playout's from now, without a card call.
        slot.playout = Held{{update.value, source, clock_.Wall()}, now, now};
        slot.waiting.reset();
        return Applied::Taken;
    }
    const Held held{{update.value, source, clock_.Wall()}, now, now};
    // With a hold of 10 s and a radiotext sent at second 100, a new one at 103 waits for 110;
    // another at 105 takes its place, and Tick sends that one.
    if (now < Turn(update.item, update.value)) {
        slot.waiting = held;
        return Applied::Taken;
    }
    Put(update.item, held);
    slot.waiting.reset();
    return Applied::Taken;
}

void OnAir::SetSchedule(ScheduleState state, ScheduleSend send) {
    // Taken while schedule_ still holds the old state, which ValueOnAir and PlayoutOnTop read;
    // after the exchange there would be nothing to compare with.
    std::array<std::string, kItems.size()> before;
    std::array<bool, kItems.size()> playoutWasOnTop{};
    for (const Item item : kItems) {
        before[static_cast<std::size_t>(item)] = ValueOnAir(item);
        playoutWasOnTop[static_cast<std::size_t>(item)] = PlayoutOnTop(item);
    }
    ScheduleState previous = std::exchange(schedule_, std::move(state));
    const auto now = clock_.Steady();
    try {
        for (const Item item : kItems) {
            const auto index = static_cast<std::size_t>(item);
            Slot& slot = SlotOf(item);
            if (PlayoutOnTop(item)) {
                slot.baseDue = false;
                if (playoutWasOnTop[index]) continue;
                // Held back until now: playout's value goes back at its turn.
                if (now >= Turn(item, slot.playout->standing.value)) {
                    Put(item, *slot.playout);
                } else if (!slot.waiting) {
                    slot.waiting = slot.playout;
                }
                continue;
            }
            // Losing playout's value counts as a change even when the one below reads the same;
            // PutBase still skips a radiotext the card already holds.
            const bool changed = playoutWasOnTop[index] || BaseValue(item) != before[index];
            const bool scheduled = ScheduledOf(item).has_value();
            if (!changed && !(send == ScheduleSend::EveryScheduled && scheduled)) continue;
            if (now < BaseTurn(item)) {
                slot.baseDue = true;
            } else {
                PutBase(item);
            }
        }
    } catch (...) {
        // What did not reach the card is tried again with the next state.
        schedule_ = std::move(previous);
        throw;
    }
}

void OnAir::OnScheduledSent(ScheduledSent scheduledSent) {
    scheduledSent_ = std::move(scheduledSent);
}

void OnAir::EndAll() {
    // Done for all items before the first card call: should a send throw, no waiting playout value
    // is left for a later Tick.
    for (Slot& slot : slots_) {
        slot.waiting.reset();
        slot.announcementSpent = false;
    }
    for (const Item item : kItems) {
        if (SlotOf(item).playout) End(item);
    }
}

void OnAir::PutOwnValues() {
    for (const Item item : kItems) {
        if (!ScheduledOf(item)) PutBase(item);
    }
}

std::vector<OnAir::Ended> OnAir::Tick() {
    std::vector<Ended> ended;
    const auto now = clock_.Steady();
    for (const Item item : kItems) {
        Slot& slot = SlotOf(item);
        if (slot.baseDue && now >= BaseTurn(item)) PutBase(item);
        // Checked before the turn, so that a value that grew too old while waiting does not reach
        // the card.
        if (slot.waiting && Expired(*slot.waiting)) slot.waiting.reset();
        if (slot.waiting && now >= Turn(item, slot.waiting->standing.value)) {
            Put(item, *slot.waiting);
            slot.waiting.reset();
        }
        if (!slot.playout) continue;
        const Held standing = *slot.playout;
        if (Expired(standing)) {
            End(item);
            ended.push_back({item, standing.standing.value, EndReason::Expired});
        } else if (IsAnnouncement(item, standing) && now >= AnnouncementEnd(standing)) {
            End(item);
            // Set after End: if its card call throws, the announcement still stands and the next
            // Tick tries to end it again.
            slot.announcementSpent = true;
            ended.push_back({item, standing.standing.value, EndReason::LongestAnnouncement});
        }
    }
    return ended;
}

// Mirrors the conditions of Tick: a new reason for Tick to act needs its time here as well, or it
// is acted on only when something else wakes the caller.
std::optional<std::chrono::steady_clock::time_point> OnAir::NextDeadline() const {
    std::optional<std::chrono::steady_clock::time_point> next;
    const auto consider = [&next](std::chrono::steady_clock::time_point at) {
        next = next ? std::min(*next, at) : at;
    };
    for (const Item item : kItems) {
        const Slot& slot = SlotOf(item);
        if (slot.baseDue) consider(BaseTurn(item));
        if (slot.waiting) consider(Turn(item, slot.waiting->standing.value));
        if (expiry_.count() > 0) {
            if (slot.waiting) consider(slot.waiting->lastReceived + expiry_);
            if (slot.playout) consider(slot.playout->lastReceived + expiry_);
        }
        if (slot.playout && IsAnnouncement(item, *slot.playout)) {
            consider(AnnouncementEnd(*slot.playout));
        }
    }
    return next;
}

std::string OnAir::ValueOnAir(Item item) const {
    if (PlayoutOnTop(item)) return SlotOf(item).playout->standing.value;
    return BaseValue(item);
}

OnAir::Now OnAir::OnAirNow(Item item) const {
    const Slot& slot = SlotOf(item);
    if (PlayoutOnTop(item)) {
        const Standing& standing = slot.playout->standing;
        return {standing.value, Road::Playout, standing.source, 0, standing.since};
    }
    if (const auto& scheduled = ScheduledOf(item)) {
        return {scheduled->value, Road::Schedule, {}, scheduled->line, scheduled->since};
    }
    return {ownValue_(item), Road::Panel, {}, 0, slot.ownSince};
}

std::optional<OnAir::Standing> OnAir::Playout(Item item) const {
    if (const auto& playout = SlotOf(item).playout) return playout->standing;
    return std::nullopt;
}

std::optional<OnAir::Standing> OnAir::Waiting(Item item) const {
    if (const auto& waiting = SlotOf(item).waiting) return waiting->standing;
    return std::nullopt;
}

std::optional<std::chrono::system_clock::time_point> OnAir::AnnouncementEnds() const {
    const auto& playout = SlotOf(Item::TA).playout;
    if (!playout || !IsAnnouncement(Item::TA, *playout)) return std::nullopt;
    // Tick ends the announcement by the steady clock; this is the matching wall time, as Put
    // stamps both together. If the system clock is set meanwhile, the two drift apart.
    return playout->standing.since + kLongestAnnouncement;
}

std::vector<Item> OnAir::OwnLeftOut() const {
    std::vector<Item> items;
    for (const Item item : kItems) {
        if (SlotOf(item).ownLeftOut) items.push_back(item);
    }
    return items;
}

void OnAir::NoteUploaded(Item item, const std::string& value) {
    Slot& slot = SlotOf(item);
    slot.ownLeftOut = false;
    if (PlayoutOnTop(item)) return;
    slot.baseDue = false;
    if (!ScheduledOf(item)) slot.ownSince = clock_.Wall();
    // With playout's text on the air the upload sent that text again, which changes nothing on
    // the air and starts no hold.
    if (item == Item::RT) {
        cardRadiotext_ = value;
        lastRadiotextSent_ = clock_.Steady();
    }
}

bool OnAir::Expired(const Held& held) const {
    return expiry_.count() > 0 && clock_.Steady() >= held.lastReceived + expiry_;
}

bool OnAir::IsAnnouncement(Item item, const Held& held) const {
    return item == Item::TA && rds::ReadFlag(held.standing.value) == true;
}

std::chrono::steady_clock::time_point OnAir::AnnouncementEnd(const Held& held) const {
    return held.onAir + kLongestAnnouncement;
}

// An empty radiotext skips the hold but not the item's turn. With a 10 s hold and playout's last
// radiotext sent at second 100, new text may go at 110 and an empty one at 101. time_point::min()
// means at once.
std::chrono::steady_clock::time_point OnAir::Turn(Item item, const std::string& value) const {
    auto turn = std::chrono::steady_clock::time_point::min();
    const Slot& slot = SlotOf(item);
    if (slot.lastPlayoutSend) turn = *slot.lastPlayoutSend + kItemTurn;
    if (item == Item::RT && !value.empty() && lastRadiotextSent_) {
        turn = std::max(turn, *lastRadiotextSent_ + hold_);
    }
    return turn;
}

void OnAir::Put(Item item, const Held& held) {
    Slot& slot = SlotOf(item);
    const auto now = clock_.Steady();
    if (Clears({item, held.standing.value})) {
        End(item);
    } else {
        if (!PlayoutHeldBack() && (item != Item::RT || held.standing.value != cardRadiotext_)) {
            Send(item, held.standing.value);
        }
        // Both on-air times start here, also when a value that was held back returns. lastReceived
        // stays, so time spent waiting counts towards the expiry.
        Held onAir = held;
        onAir.standing.since = clock_.Wall();
        onAir.onAir = now;
        slot.playout = std::move(onAir);
    }
    slot.lastPlayoutSend = now;
}

std::string OnAir::BaseValue(Item item) const {
    if (const auto& scheduled = ScheduledOf(item)) return scheduled->value;
    return ownValue_(item);
}

std::chrono::steady_clock::time_point OnAir::BaseTurn(Item item) const {
    if (item == Item::RT && lastRadiotextSent_) return *lastRadiotextSent_ + hold_;
    return std::chrono::steady_clock::time_point::min();
}

void OnAir::End(Item item) {
    // Held back, playout's value is not on the air: what is stays.
    if (!PlayoutHeldBack()) {
        // Comes before the reset below: if the card call throws, playout's value still stands and
        // its end can be tried again. BaseTurn is not asked, so the hold does not delay an end.
        PutBase(item);
        // The end is a card call on playout's behalf as well: the next value waits its turn.
        SlotOf(item).lastPlayoutSend = clock_.Steady();
    }
    SlotOf(item).playout.reset();
}

void OnAir::PutBase(Item item) {
    Slot& slot = SlotOf(item);
    const std::optional<Scheduled> scheduled = ScheduledOf(item);
    const std::string value = scheduled ? scheduled->value : ownValue_(item);
    // A value the card would not take is dropped rather than retried: baseDue goes off, and only
    // the panel's own is noted as left out.
    if (!CardTakes(item, value)) {
        slot.ownLeftOut = !scheduled;
        slot.baseDue = false;
        return;
    }
    // A radiotext already on the card makes no call, so the hold does not restart and the
    // schedule's callback does not run.
    if (item != Item::RT || value != cardRadiotext_) {
        Send(item, value);
        if (scheduled && scheduledSent_) scheduledSent_(item, *scheduled);
    }
    if (!scheduled) slot.ownSince = clock_.Wall();
    slot.ownLeftOut = false;
    slot.baseDue = false;
}

void OnAir::Send(Item item, const std::string& value) {
    // The record follows the call, so that a throw leaves the known radiotext and its hold as they
    // were.
    sendToCard_(item, value);
    if (item == Item::RT) {
        cardRadiotext_ = value;
        lastRadiotextSent_ = clock_.Steady();
    }
}

}  // namespace tarvix::playout
