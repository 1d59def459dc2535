#include "playout/OnAir.h"

#include <algorithm>

namespace tarvix::playout {

OnAir::OnAir(const Clock& clock, OwnValue ownValue, SendToCard sendToCard)
    : clock_(clock), ownValue_(std::move(ownValue)), sendToCard_(std::move(sendToCard)) {}

void OnAir::SetMinimumHold(std::chrono::seconds hold) {
    hold_ = hold;
}

void OnAir::SetExpiry(std::chrono::seconds expiry) {
    expiry_ = expiry;
}

void OnAir::Apply(const Update& update, const std::string& source) {
    if (update.item == Item::RT) {
        ApplyRadiotext(update.value, source);
        return;
    }
    std::optional<Held>& slot = Slot(update.item);
    if (Clears(update)) {
        if (slot) End(update.item);
        return;
    }
    const auto now = clock_.Steady();
    if (slot && slot->standing.value == update.value) {
        slot->standing.source = source;
        slot->lastReceived = now;
        return;
    }
    Send(update.item, update.value);
    slot = Held{{update.value, source, clock_.Wall()}, now};
}

void OnAir::ApplyRadiotext(const std::string& value, const std::string& source) {
    std::optional<Held>& slot = Slot(Item::RT);
    if (value.empty()) {
        waiting_.reset();
        if (slot) End(Item::RT);
        return;
    }
    const auto now = clock_.Steady();
    if (value == cardRadiotext_) {
        // Already on the air: nothing goes to the card, and nothing older waits to replace it.
        waiting_.reset();
        if (slot && slot->standing.value == value) {
            slot->standing.source = source;
            slot->lastReceived = now;
        } else {
            slot = Held{{value, source, clock_.Wall()}, now};
        }
        return;
    }
    const Held held{{value, source, clock_.Wall()}, now};
    if (now < RadiotextTurn()) {
        waiting_ = held;
        return;
    }
    SendRadiotext(value);
    slot = held;
    waiting_.reset();
}

void OnAir::EndAll() {
    waiting_.reset();
    for (const Item item : kItems) {
        if (Slot(item)) End(item);
    }
}

void OnAir::Tick() {
    const auto now = clock_.Steady();
    if (waiting_ && Expired(*waiting_)) waiting_.reset();
    if (waiting_ && now >= RadiotextTurn()) {
        Held next = *waiting_;
        if (next.standing.value != cardRadiotext_) SendRadiotext(next.standing.value);
        next.standing.since = clock_.Wall();
        Slot(Item::RT) = std::move(next);
        waiting_.reset();
    }
    for (const Item item : kItems) {
        if (Slot(item) && Expired(*Slot(item))) End(item);
    }
}

std::optional<std::chrono::steady_clock::time_point> OnAir::NextDeadline() const {
    std::optional<std::chrono::steady_clock::time_point> next;
    const auto consider = [&next](std::chrono::steady_clock::time_point at) {
        next = next ? std::min(*next, at) : at;
    };
    if (waiting_) consider(RadiotextTurn());
    if (expiry_.count() > 0) {
        if (waiting_) consider(waiting_->lastReceived + expiry_);
        for (const auto& slot : playout_) {
            if (slot) consider(slot->lastReceived + expiry_);
        }
    }
    return next;
}

std::string OnAir::ValueOnAir(Item item) const {
    if (const auto& slot = Slot(item)) return slot->standing.value;
    return ownValue_(item);
}

std::optional<OnAir::Standing> OnAir::Playout(Item item) const {
    if (const auto& slot = Slot(item)) return slot->standing;
    return std::nullopt;
}

std::optional<OnAir::Standing> OnAir::WaitingRadiotext() const {
    if (waiting_) return waiting_->standing;
    return std::nullopt;
}

void OnAir::NotePanelRadiotext(const std::string& value) {
    cardRadiotext_ = value;
    lastRadiotextSent_ = clock_.Steady();
}

bool OnAir::Expired(const Held& held) const {
    return expiry_.count() > 0 && clock_.Steady() >= held.lastReceived + expiry_;
}

std::chrono::steady_clock::time_point OnAir::RadiotextTurn() const {
    if (!lastRadiotextSent_) return std::chrono::steady_clock::time_point::min();
    return *lastRadiotextSent_ + hold_;
}

void OnAir::End(Item item) {
    if (item == Item::RT) {
        const std::string own = ownValue_(Item::RT);
        if (own != cardRadiotext_) SendRadiotext(own);
    } else {
        Send(item, ownValue_(item));
    }
    Slot(item).reset();
}

void OnAir::SendRadiotext(const std::string& value) {
    Send(Item::RT, value);
    cardRadiotext_ = value;
    lastRadiotextSent_ = clock_.Steady();
}

void OnAir::Send(Item item, const std::string& value) {
    sendToCard_(std::string(CardItemName(item)), value);
}

}  // namespace tarvix::playout
