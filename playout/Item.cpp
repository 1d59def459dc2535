#include "playout/Item.h"

namespace tarvix::playout {

std::string_view CardItemName(Item item) {
    switch (item) {
        case Item::RT:
            return "RT";
        case Item::TA:
            return "TA";
        case Item::TP:
            return "TP";
        case Item::PTY:
            return "PTY";
        case Item::MS:
            return "MS";
    }
    return {};
}

bool Clears(const Update& update) {
    return (update.item == Item::RT && update.value.empty()) ||
           (update.item == Item::TA && update.value == "0");
}

std::string FlagValue(bool on) {
    return on ? "1" : "0";
}

std::string ProgrammeTypeValue(unsigned programmeType) {
    std::string digits = std::to_string(programmeType);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

}  // namespace tarvix::playout
