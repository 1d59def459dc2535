#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvix::playout {

// The card items that a playout system may set: the ones automation switches during the day.
// The station's identity (PS names, PI, ECC, AF, DI) is never among them.
enum class Item { RT, TA, TP, PTY, MS };

inline constexpr std::array<Item, 5> kItems{Item::RT, Item::TA, Item::TP, Item::PTY, Item::MS};

// The card's name of the item, as the upload sends it: "RT", "TA", "TP", "PTY", "MS".
std::string_view CardItemName(Item item);

// The card holds at most this many characters of radiotext.
inline constexpr std::size_t kRadiotextLimit = 64;

// A value from playout for one item, already encoded as the upload encodes that item: the
// radiotext as 8-bit text in the system's code page, one line of printable characters, at most
// 64 of them; "PTY" as two digits ("07"); the flags as "0" or "1" ("MS" "1" is music).
struct Update {
    Item item;
    std::string value;

    bool operator==(const Update&) const = default;
};

// Whether the update ends playout's value of its item instead of standing as one: an empty
// radiotext, or "TA" "0" (the traffic announcement is over). Every other value stands, "TP" "0"
// and "MS" "0" included: they are states of the station, not the end of an announcement.
bool Clears(const Update& update);

// The upload's encodings.
std::string FlagValue(bool on);
// Two digits: "00" … "31".
std::string ProgrammeTypeValue(unsigned programmeType);

}  // namespace tarvix::playout
