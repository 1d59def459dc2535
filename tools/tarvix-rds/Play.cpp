/*
 * Sets up a card whose texts are converted from the journal's code page, and carries out journal
 * calls on it one after another, turning the encoder's notes into lines that name the journal and
 * its line.
 */
#include "tools/tarvix-rds/Play.h"

#include "platform/CodePage.h"

namespace tarvix::tool {

rds::CardState NewCard(const Options& options) {
    // The code page was checked with the options.
    return rds::CardState([codePage = options.codePage](std::string_view bytes) {
        // When the conversion gives no result the text reads as empty, and the call still goes
        // through. The number is captured by value, so the card does not need the options to stay
        // alive.
        return FromNumberedCodePage(bytes, codePage).value_or(std::u16string());
    });
}

void Play(const std::vector<JournalCall>& calls, const std::filesystem::path& journal,
          rds::CardState& card, std::ostream& notes) {
    using Entry = sim::CardCall::Entry;
    for (const auto& [line, call] : calls) {
        switch (call.entry) {
            case Entry::IsTarvix2007:
                break;
            case Entry::SetFrequency:
                card.SetFrequency(call.frequencyKHz, call.level);
                break;
            case Entry::SetMono:
                card.SetMono();
                break;
            case Entry::SetStereo:
                card.SetStereo();
                break;
            case Entry::SetRds:
                for (const std::string& note : card.SetRds(call.name, call.value)) {
                    notes << journal.string() << ":" << line << ": " << note << "\n";
                }
                break;
        }
    }
}

}  // namespace tarvix::tool
