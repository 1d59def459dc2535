/*
 * Maps the schedule's settings to the link's items and back, and names settings for messages.
 * SettingName goes through LinkItem, so the names of link items come from playout::CardItemName
 * and only PLAYOUT is spelled here.
 */
#include "schedule/Entry.h"

namespace tarvix::schedule {

std::optional<playout::Item> LinkItem(Setting setting) {
    switch (setting) {
        case Setting::RT:
            return playout::Item::RT;
        case Setting::TA:
            return playout::Item::TA;
        case Setting::TP:
            return playout::Item::TP;
        case Setting::PTY:
            return playout::Item::PTY;
        case Setting::MS:
            return playout::Item::MS;
        case Setting::PlayoutOff:
            return std::nullopt;
    }
    return std::nullopt;
}

Setting SettingOf(playout::Item item) {
    switch (item) {
        case playout::Item::RT:
            return Setting::RT;
        case playout::Item::TA:
            return Setting::TA;
        case playout::Item::TP:
            return Setting::TP;
        case playout::Item::PTY:
            return Setting::PTY;
        case playout::Item::MS:
            return Setting::MS;
    }
    // Reached only by a value that no case names; the function has to return some setting even
    // then.
    return Setting::RT;
}

std::string_view SettingName(Setting setting) {
    if (const auto item = LinkItem(setting)) return playout::CardItemName(*item);
    return "PLAYOUT";
}

}  // namespace tarvix::schedule
