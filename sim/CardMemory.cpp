/*
 * Saves RDS items to a text file and reads them back. Recall parses strictly, so one bad line
 * rejects the whole file, and it remembers the content it accepted. Keep builds the new content
 * and compares it with that copy, so an unchanged set costs no disk write. The map yields items in
 * name order, so equal sets give equal content.
 */
#include "sim/CardMemory.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/DurableFile.h"
#include "platform/StateFolder.h"
#include "sim/JournalLine.h"

namespace tarvix::sim {
namespace {

constexpr std::string_view kFirstLine = "Tarvix virtual card: the RDS data it keeps";

std::string Content(const CardMemory::Items& items) {
    std::string text = std::string(kFirstLine) + "\n";
    CardCall call;
    call.entry = CardCall::Entry::SetRds;
    for (const auto& [name, value] : items) {
        call.name = name;
        call.value = value;
        text += JournalLine(call) + "\n";
    }
    return text;
}

CardMemory::Items Parse(std::string_view text) {
    // Every line ends with its line end, the last one included: a file cut short is damaged.
    if (text.empty() || text.back() != '\n') throw std::invalid_argument("the file is not whole");
    CardMemory::Items items;
    std::size_t number = 1;
    // The last byte is a line end, so the loop stops with nothing left over. `number` counts from
    // 1 for the error messages.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; ++number) {
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (number == 1) {
            if (line != kFirstLine) throw std::invalid_argument("line 1 does not name the file");
            continue;
        }
        try {
            CardCall call = ParseJournalLine(line);
            if (call.entry != CardCall::Entry::SetRds) {
                throw JournalLineError("an RDS item must be a SetRDS line");
            }
            // When a name occurs twice, the later line wins.
            items.insert_or_assign(std::move(call.name), std::move(call.value));
        } catch (const JournalLineError& error) {
            throw std::invalid_argument("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return items;
}

}  // namespace

std::optional<std::filesystem::path> CardMemory::DefaultFile() {
    if (const char* file = std::getenv("TARVIX_SIM_STATE"); file && *file) {
        // Made absolute here, so a later change of the working directory does not move the file.
        return std::filesystem::absolute(file);
    }
    const std::optional<std::filesystem::path> folder = UserStateFolder();
    if (!folder) return std::nullopt;
    return *folder / "tarvix" / "card-state.txt";
}

CardMemory::Items CardMemory::Recall() {
    std::error_code error;
    // A check that itself fails goes on to the read, so only a file known to be absent counts as
    // nothing kept.
    if (!std::filesystem::exists(file_, error) && !error) return {};
    const std::optional<std::string> content = ReadWholeFile(file_);
    if (!content) throw CardMemoryError("cannot read " + file_.string());
    try {
        Items items = Parse(*content);
        // Set only once the parse has succeeded: damaged content is never taken for what Keep
        // would write.
        written_ = content;
        return items;
    } catch (const std::invalid_argument& damage) {
        throw CardMemoryError(file_.string() + " is damaged: " + damage.what());
    }
}

void CardMemory::Keep(const Items& items) {
    std::string content = Content(items);
    if (content == written_) return;
    std::error_code error;
    // Taking the absolute path first gives a bare file name a parent folder too.
    std::filesystem::create_directories(std::filesystem::absolute(file_).parent_path(), error);
    if (error) throw CardMemoryError("cannot write " + file_.string() + ": " + error.message());
    if (!ReplaceFileDurably(file_, content))
        throw CardMemoryError("cannot write " + file_.string());
    // Updated only after the file was replaced, so a failed write is tried again at the next Keep,
    // even with the same items.
    written_ = std::move(content);
}

}  // namespace tarvix::sim
