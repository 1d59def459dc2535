#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rds/Charset.h"
#include "rds/Programme.h"

namespace tarvix::rds {

// The card as its five entry points leave it: the transmitter and its RDS encoder. The virtual
// card keeps one; tarvix-rds replays a journal into one.
class CardState {
public:
    // The card reads the bytes of its texts with `decoder`: in the code page of whoever writes
    // them.
    explicit CardState(TextDecoder decoder = FromLatin1) : decoder_(std::move(decoder)) {}

    // 86000 kHz at level 0 is the card's switch-off call; anything else puts it on the air.
    void SetFrequency(std::uint32_t frequencyKHz, std::uint32_t level);
    void SetMono() { stereo_ = false; }
    void SetStereo() { stereo_ = true; }
    // The encoder's notes on the item, for the trace (see ApplyItem).
    std::vector<std::string> SetRds(std::string_view name, std::string_view value);

    bool OnAir() const { return onAir_; }
    std::uint32_t FrequencyKHz() const { return frequencyKHz_; }
    std::uint32_t Level() const { return level_; }
    bool Stereo() const { return stereo_; }
    // Groups go out while the transmitter is on the air and the encoder is switched on, once
    // the encoder has a PI to send (see Programme::HasPi).
    bool RdsOnAir() const { return onAir_ && programme_.encoderOn && programme_.HasPi(); }
    const Programme& programme() const { return programme_; }
    // How many different item names the encoder has received.
    std::size_t ItemNamesReceived() const { return itemNames_.size(); }
    // The latest value the encoder took for each item name: what it holds, as items.
    const std::map<std::string, std::string, std::less<>>& ItemsTaken() const {
        return itemsTaken_;
    }

private:
    TextDecoder decoder_;
    bool onAir_ = false;
    std::uint32_t frequencyKHz_ = 0;
    std::uint32_t level_ = 0;
    bool stereo_ = false;
    Programme programme_;
    std::set<std::string, std::less<>> itemNames_;
    std::map<std::string, std::string, std::less<>> itemsTaken_;
};

}  // namespace tarvix::rds
