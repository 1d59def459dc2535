#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace tarvix::test {

// The virtual card and its variant without SetRDS, as the build places them.
inline std::filesystem::path VirtualCard() {
    return BinaryFolder() / "tarvixapi.dll";
}
inline std::filesystem::path VirtualCardWithoutSetRds() {
    return BinaryFolder().parent_path() / "variants" / "no-setrds" / "tarvixapi.dll";
}

// A program folder of its own: a copy of one of the test programs and, when given, a library
// under the maker's name beside it, started from a working folder of its own. This is how
// the real loader is watched: it must find the library beside the program, and only there.
class ProgramFolder {
public:
    ProgramFolder(std::string program, const std::optional<std::filesystem::path>& library)
        : program_(std::move(program)) {
        std::filesystem::copy_file(BinaryFolder() / program_, folder_ / program_);
        if (library) std::filesystem::copy_file(*library, folder_ / "tarvixapi.dll");
    }
    ProcessResult Run(const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& env = {}) const {
        return RunProcess(folder_ / program_, args, workingFolder_.path(), env);
    }
    const TempFolder& workingFolder() const { return workingFolder_; }

private:
    std::string program_;
    TempFolder folder_;
    TempFolder workingFolder_;
};

}  // namespace tarvix::test
