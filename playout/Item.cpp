/*
 * Ties playout's items to the card's names and to the reader that applies them. CardItemName holds
 * the one mapping; ItemNamed searches it backwards through kItems, so a new item needs its place
 * in both the switch and kItems.
 */
#include "playout/Item.h"

#include "platform/CodePage.h"
#include "rds/ItemReader.h"
#include "rds/Vocabulary.h"

namespace tarvix::playout {

std::string_view CardItemName(Item item) {
    switch (item) {
        case Item::RT:
            return rds::kRadiotextItem;
        case Item::TA:
            return rds::kTrafficAnnouncementItem;
        case Item::TP:
            return rds::kTrafficProgrammeItem;
        case Item::PTY:
            return rds::kProgrammeTypeItem;
        case Item::MS:
            return rds::kMusicSpeechItem;
    }
    return {};
}

std::optional<Item> ItemNamed(std::string_view cardName) {
    for (const Item item : kItems) {
        if (CardItemName(item) == cardName) return item;
    }
    return std::nullopt;
}

// The value is applied to a scratch programme that is then dropped, so asking changes no standing
// value.
bool CardTakes(Item item, std::string_view value) {
    rds::Programme scratch;
    const rds::TextDecoder decoder = [](std::string_view bytes) { return FromCodePage(bytes); };
    return rds::ApplyItem(scratch, CardItemName(item), value, decoder).taken;
}

bool Clears(const Update& update) {
    return update.item == Item::RT && update.value.empty();
}

}  // namespace tarvix::playout
