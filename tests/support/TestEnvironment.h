#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvix::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the object's lifetime, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value);
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// A machine of its own for one test: nothing stored, no start-up entry, a fresh card journal
// (TARVIX_SIM_JOURNAL), a card that has kept no RDS data (TARVIX_SIM_STATE), and the card
// answering as present. On Linux the hive and the
// autostart folder are private ones in a fresh folder (TARVIX_REGISTRY, XDG_CONFIG_DIRS); on
// Windows the program's registry key and its Run-key entry are removed at start and at end.
class IsolatedMachine {
public:
    IsolatedMachine();
    IsolatedMachine(const IsolatedMachine&) = delete;
    IsolatedMachine& operator=(const IsolatedMachine&) = delete;
    ~IsolatedMachine();
    const TempFolder& folder() const { return folder_; }
    // The emulated registry's file (Linux).
    std::filesystem::path hive() const { return folder_ / "hive.sqlite"; }
    std::filesystem::path journalPath() const { return folder_ / "journal.txt"; }
    // The card calls made so far, one line each.
    std::vector<std::string> Journal() const;
    void ClearJournal() const;
    // Whether the program has stored any setting on this machine.
    bool AnythingStored() const;
    // Every stored setting as bytes, to tell whether anything changed.
    std::string StoredState() const;

private:
    // Removes what the program stores outside the machine's own folder.
    static void ForgetStoredData();

    TempFolder folder_;
    ScopedEnv registry_;
    ScopedEnv journal_;
    ScopedEnv present_;
    ScopedEnv trace_;
    ScopedEnv cardState_;
    ScopedEnv configDirs_;
};

// The folder holding the test executables, the program and the virtual card.
std::filesystem::path BinaryFolder();

// Whether the library at `path` is loaded into this process now.
bool LibraryLoaded(const std::filesystem::path& path);

// Removes the write permission bits of a file or folder; puts them back when destroyed.
class ReadOnly {
public:
    explicit ReadOnly(std::filesystem::path path);
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    ~ReadOnly();

private:
    std::filesystem::path path_;
    std::filesystem::perms previous_;
};

struct ProcessResult {
    int exitStatus = -1;
    std::string output;  // standard output
    std::string errors;  // standard error, where the runner captures it (the POSIX one does)
};

// Runs a program with extra environment settings in `workingFolder`, and waits for it.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace tarvix::test
