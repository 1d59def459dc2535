#pragma once

#include <cstddef>

#include "fuzz/FuzzCheck.h"
#include "platform/CodePage.h"
#include "playout/Item.h"

namespace tarvix::fuzz {

// What may reach the card from playout: a radiotext of at most 64 printable characters, flags
// "0" or "1", a programme type of two digits up to 31.
inline void RequireCardValue(const playout::Update& update) {
    using playout::Item;
    const std::string& value = update.value;
    switch (update.item) {
        case Item::RT:
            Require(value.size() <= playout::kRadiotextLimit, "radiotext of at most 64 characters");
            for (const char16_t c : FromCodePage(value)) {
                Require(c >= 0x20 && !(c >= 0x7F && c <= 0x9F), "no control character on the card");
            }
            return;
        case Item::PTY:
            Require(value.size() == 2 && value[0] >= '0' && value[0] <= '3' && value[1] >= '0' &&
                        value[1] <= '9' && (value[0] - '0') * 10 + (value[1] - '0') <= 31,
                    "programme type 00 to 31");
            return;
        case Item::TA:
        case Item::TP:
        case Item::MS:
            Require(value == "0" || value == "1", "flag 0 or 1");
            return;
    }
    Require(false, "a known item");
}

}  // namespace tarvix::fuzz
