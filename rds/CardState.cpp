/*
 * Applies the card's calls to its state and records which items arrived and which were taken.
 */
#include "rds/CardState.h"

#include "rds/ItemReader.h"

namespace tarvix::rds {

void CardState::SetFrequency(std::uint32_t frequencyKHz, std::uint32_t level) {
    onAir_ = !(frequencyKHz == 86000 && level == 0);
    frequencyKHz_ = frequencyKHz;
    level_ = level;
}

std::vector<std::string> CardState::SetRds(std::string_view name, std::string_view value) {
    // Entered before the item is judged, so an ignored name counts too; a repeated one adds
    // nothing.
    itemNames_.emplace(name);
    ItemReading reading = ApplyItem(programme_, name, value, decoder_);
    if (reading.taken) itemsTaken_.insert_or_assign(std::string(name), std::string(value));
    return std::move(reading.notes);
}

}  // namespace tarvix::rds
