/*
 * Applies one named item to the programme. ApplyItem builds a Reader for a single call; Apply
 * picks the member by the item's name, a Read function or TakeText judges the value, and only an
 * accepted value replaces the old one. The result tells whether the value was taken and carries
 * notes for the trace, on refusals as well as on characters without an RDS code.
 */
#include "rds/ItemReader.h"

#include <cstdio>
#include <optional>

#include "rds/Charset.h"

namespace tarvix::rds {
namespace {

// The slot or bit number of a name such as "PS07" or "DID2", when it has that form.
std::optional<std::size_t> IndexedName(std::string_view name, std::string_view prefix,
                                       std::size_t digits, int count) {
    // The length must fit exactly, so "PS7" names no slot, and the one or two digits asked for in
    // Apply cannot overflow the index.
    if (name.size() != prefix.size() + digits || name.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    // "PS07" gives 0 for the first digit, then 0 * 10 + 7 = 7.
    int index = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + (c - '0');
    }
    if (index >= count) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// A name fit for the trace: bytes outside printable ASCII shown as '?'.
std::string Printable(std::string_view name) {
    std::string text;
    // Bytes above 0x7F fail this range whether char is signed or not.
    for (const char c : name) text += c >= 0x20 && c <= 0x7E ? c : '?';
    return text;
}

// The target may have another type than the reading, as with extendedCountry, which is itself an
// optional. An empty reading leaves the target untouched.
template <typename T, typename Target>
bool Store(const std::optional<T>& read, Target& target) {
    if (!read) return false;
    target = *read;
    return true;
}

// A character for the trace: its code point, and itself where it is printable ASCII.
std::string Described(char16_t c) {
    char text[32];
    if (c >= 0x20 && c <= 0x7E) {
        std::snprintf(text, sizeof text, "U+%04X \"%c\"", unsigned{c}, static_cast<char>(c));
    } else {
        std::snprintf(text, sizeof text, "U+%04X", unsigned{c});
    }
    return text;
}

// Carries one item from its value to the result. It holds references and a view, so it must not
// outlive the arguments of ApplyItem.
class Reader {
public:
    Reader(Programme& programme, std::string_view name, std::string_view value,
           const TextDecoder& decoder)
        : programme_(programme), name_(Printable(name)), value_(value), decoder_(decoder) {}

    ItemReading Apply(std::string_view name);

private:
    // Stores a reading, or notes that the value was ignored and which form it must have.
    template <typename T, typename Target>
    void Take(const std::optional<T>& read, Target& target, std::string_view form) {
        reading_.taken = Store(read, target);
        if (!reading_.taken) Ignored(form);
    }
    void Ignored(std::string_view form) {
        reading_.notes.push_back(name_ +
                                 " ignored, the previous value stays: " + std::string(form));
    }
    void TakeText(std::string& target, std::size_t limit, std::string_view form);

    Programme& programme_;
    std::string name_;
    std::string_view value_;
    const TextDecoder& decoder_;
    ItemReading reading_;
};

void Reader::TakeText(std::string& target, std::size_t limit, std::string_view form) {
    // One byte per character: the length limits count bytes as the panel's edits count them.
    if (value_.size() > limit) return Ignored(form);
    // The length was the only ground for refusal: from here the text is taken, even if some of its
    // characters go out as blanks.
    const RdsText text = ToRdsText(decoder_(value_));
    for (const char16_t c : text.unmappable) {
        reading_.notes.push_back(name_ + ": the character " + Described(c) +
                                 " has no RDS code and goes out as a blank");
    }
    target = text.codes;
    reading_.taken = true;
}

ItemReading Reader::Apply(std::string_view name) {
    Programme& p = programme_;
    if (const auto slot = IndexedName(name, "PS", 2, kPsSlots)) {
        TakeText(p.psNames[*slot], kPsLength, "a PS name has at most 8 characters");
        // GroupEncoder reads all eight codes without a length test, so "ABC" gets five blanks. A
        // name already at full length is left as it is.
        p.psNames[*slot].resize(kPsLength, ' ');
    } else if (const auto duration = IndexedName(name, "PD", 2, kPsSlots)) {
        Take(ReadDuration(value_), p.durations[*duration], "one digit, 0 to 9 seconds");
    } else if (name == kRadiotextItem) {
        // Stored at its own length, without the padding a PS name gets.
        TakeText(p.radiotext, kRadiotextLength, "the radiotext has at most 64 characters");
    } else if (name == kProgrammeTypeItem) {
        Take(ReadProgrammeType(value_), p.programmeType, "two digits, 00 to 31");
    } else if (name == kTrafficProgrammeItem) {
        Take(ReadFlag(value_), p.trafficProgramme, "\"0\" or \"1\"");
    } else if (name == kTrafficAnnouncementItem) {
        Take(ReadFlag(value_), p.trafficAnnouncement, "\"0\" or \"1\"");
    } else if (name == kMusicSpeechItem) {
        Take(ReadFlag(value_), p.music, "\"0\" or \"1\"");
    } else if (name == kEncoderSwitchItem) {
        Take(ReadFlag(value_), p.encoderOn, "\"0\" or \"1\"");
    } else if (const auto bit = IndexedName(name, "DID", 1, kDecoderIdBits)) {
        // The encoder sends bit 3 with PS segment 0 and bit 0 with segment 3.
        Take(ReadFlag(value_), p.decoderId[*bit], "\"0\" or \"1\"");
    } else if (name == kCountryAreaItem) {
        Take(ReadCountryArea(value_), p.countryArea, "three digits, 016 to 255");
    } else if (name == kProgrammeReferenceItem) {
        Take(ReadProgrammeReference(value_), p.reference, "three digits, 000 to 255");
    } else if (name == kExtendedCountryItem) {
        Take(ReadExtendedCountry(value_), p.extendedCountry, "one byte, 5 to 20 (E0 to EF)");
    } else if (name == AfItem(0)) {
        // Tells the encoder how many entries of afs to look at, from the first on; fillers among
        // them are left out of the list it sends.
        Take(ReadAfCount(value_), p.afCount, "one byte, 228 to 235 (no AF to seven AFs)");
    } else if (const auto af = IndexedName(name, "AF", 1, kAlternativeFrequencies + 1)) {
        // AF1 fills afs[0]. An index of 0 would wrap the subscript, so the count item has to be
        // matched before this branch.
        Take(ReadAlternativeFrequency(value_), p.afs[*af - 1],
             "one byte, 5 to 208 (87.6 to 107.9 MHz) or 209 (no frequency)");
    } else {
        reading_.notes.push_back(name_ + " ignored: the encoder has no such item");
    }
    return reading_;
}

}  // namespace

// The name goes in twice: the constructor keeps a printable copy for the notes, while Apply
// compares the original bytes.
ItemReading ApplyItem(Programme& programme, std::string_view name, std::string_view value,
                      const TextDecoder& decoder) {
    return Reader(programme, name, value, decoder).Apply(name);
}

}  // namespace tarvix::rds
