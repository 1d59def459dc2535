#pragma once

#include "fuzz/FuzzCheck.h"
#include "platform/CodePage.h"
#include "playout/ControlCharacters.h"
#include "playout/Item.h"

namespace tarvix::fuzz {

// What may reach the card from playout: a value the card's encoder takes for its item (its own
// reading of the vocabulary), and a radiotext without control characters.
inline void RequireCardValue(const playout::Update& update) {
    Require(playout::CardTakes(update.item, update.value), "a value the card's encoder takes");
    if (update.item != playout::Item::RT) return;
    for (const char16_t c : FromCodePage(update.value)) {
        Require(!playout::IsControlCharacter(c), "no control character on the card");
    }
}

}  // namespace tarvix::fuzz
