#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarvix::sim {

// The RDS items the virtual card keeps across runs of the program, as the card's encoder keeps
// its data while the machine runs: the latest value the encoder took for each item name, in a
// small file. The file is one line that names it, then one journal line per item
// (SetRDS "PS00" "ROCK"), in the code page the panel wrote them in.
class CardMemory {
public:
    using Items = std::map<std::string, std::string, std::less<>>;

    // The file named by TARVIX_SIM_STATE, else tarvix/card-state.txt in the user's state
    // folder; empty when neither names one.
    static std::optional<std::filesystem::path> DefaultFile();

    explicit CardMemory(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

    // What an earlier run kept; nothing when no run kept anything. Throws CardMemoryError for a
    // file that is not whole or not such a file.
    Items Recall();
    // Replaces what is kept with `items`, durably, when they differ from what the file holds.
    // Throws CardMemoryError.
    void Keep(const Items& items);

private:
    std::filesystem::path file_;
    std::optional<std::string> written_;  // the file's content as this object last saw it
};

// The kept data cannot be read or written; the message names the file and says why.
class CardMemoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarvix::sim
