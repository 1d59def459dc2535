#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::playout {

// The card items that a playout system may set: the ones automation switches during the day.
// The station's identity (PS names, PI, ECC, AF, DI) is never among them.
enum class Item { RT, TA, TP, PTY, MS };

inline constexpr std::array<Item, 5> kItems{Item::RT, Item::TA, Item::TP, Item::PTY, Item::MS};

// The card's name of the item, as the upload sends it: "RT", "TA", "TP", "PTY", "MS" (the
// card's vocabulary, rds/Vocabulary.h, owns them).
std::string_view CardItemName(Item item);
// The item of a card name; none for an item that playout may not set.
std::optional<Item> ItemNamed(std::string_view cardName);

// Whether the card's encoder takes `value` for the item, as it reads what "Update RDS" sends:
// what the link sends must pass, or the previous value would stay on the air unnoticed.
bool CardTakes(Item item, std::string_view value);

// A value from playout for one item, already encoded as the upload encodes it: the
// radiotext as 8-bit text in the system's code page, one line of printable characters, at most
// 64 of them; "PTY" as two digits ("07"); the flags as "0" or "1" ("MS" "1" is music).
struct Update {
    Item item;
    std::string value;

    bool operator==(const Update&) const = default;
};

// Whether the update ends playout's value of its item instead of standing as one: an empty
// radiotext only. Every other value stands, "TA" "0" included: a flag of 0 is a state of the
// station that playout asks for, as its 1 is.
bool Clears(const Update& update);

}  // namespace tarvix::playout
