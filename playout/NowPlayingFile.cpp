#include "playout/NowPlayingFile.h"

#include "playout/CardText.h"
#include "rds/Vocabulary.h"

namespace tarvix::playout {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// A last odd byte is half a character, and left out.
std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return text;
}

std::u16string Decoded(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return FromOutsideBytes(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LittleMark)) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with(kUtf16BigMark)) return FromUtf16(bytes.substr(2), true);
    return FromOutsideBytes(bytes);
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view Trimmed(std::u16string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

std::size_t PlaceHolders(std::u16string_view textTemplate) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < textTemplate.size(); ++i) {
        if (textTemplate[i] != u'%') continue;
        if (textTemplate[i + 1] == u's') ++count;
        ++i;
    }
    return count;
}

std::u16string Filled(std::u16string_view textTemplate, std::u16string_view text) {
    if (textTemplate.empty() || PlaceHolders(textTemplate) > 1) return std::u16string(text);
    std::u16string filled;
    bool placed = false;
    for (std::size_t i = 0; i < textTemplate.size(); ++i) {
        const char16_t next = i + 1 < textTemplate.size() ? textTemplate[i + 1] : u'\0';
        if (textTemplate[i] == u'%' && next == u's') {
            filled += text;
            placed = true;
            ++i;
        } else if (textTemplate[i] == u'%' && next == u'%') {
            filled += u'%';
            ++i;
        } else {
            filled += textTemplate[i];
        }
    }
    if (!placed) {
        if (!filled.empty() && !IsBlank(filled.back())) filled += u' ';
        filled += text;
    }
    return filled;
}

}  // namespace

std::u16string FileText(std::string_view bytes) {
    const std::u16string text = Decoded(bytes);
    std::u16string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        // A line of control characters alone (a DOS end-of-file mark) is an empty one.
        const std::u16string printable =
            OneLine(std::u16string_view(text).substr(start, end - start));
        const std::u16string_view line = Trimmed(printable);
        // A line of characters the card lacks alone would leave only its joint on the air.
        if (!ToCardRadiotext(line).empty()) {
            if (!joined.empty()) joined += u" - ";
            joined += line;
        }
        start = end + 1;
    }
    return joined;
}

std::optional<std::string> TemplateProblem(std::u16string_view textTemplate) {
    if (PlaceHolders(textTemplate) <= 1) return std::nullopt;
    return "the template holds more than one %s; the file's text is shown alone";
}

Update NowPlayingUpdate(std::string_view fileBytes, std::u16string_view textTemplate) {
    const std::u16string whole = FileText(fileBytes);
    if (whole.empty()) return {Item::RT, std::string()};
    // No more than the card can show goes into the template, and one character more, which
    // tells the radiotext's cut whether the last word is whole. Characters, not UTF-16 units: a
    // cut by units once left a text of emoji and a word after them without the word.
    const std::u16string_view text = FirstCharacters(whole, rds::kRadiotextLength + 1);
    const std::string card = ToCardRadiotext(Filled(textTemplate, text));
    // A template of blanks, or of characters the code page lacks, can push the whole text past
    // what the card shows: the text goes without it then.
    return {Item::RT, card.empty() ? ToCardRadiotext(text) : card};
}

}  // namespace tarvix::playout
