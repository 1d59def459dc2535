// The virtual card built for Windows keeps its RDS data in the user's local application data
// folder, replacing its file with Windows' own calls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/ProgramFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/windows/CardJournal.h"

namespace tarvix {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CardMemoryOnWindows, TheDataIsKeptInTheLocalApplicationDataFolderAndRecalled) {
    test::CardJournal journal;
    test::TempFolder appData;
    const std::vector<std::pair<std::string, std::string>> env{
        {"TARVIX_SIM_STATE", ""}, {"LOCALAPPDATA", appData.path().string()}};
    test::ProgramFolder program("card_probe.exe", test::VirtualCard());
    const std::filesystem::path kept = appData / "tarvix" / "card-state.txt";

    const auto upload = program.Run(
        {"present", "rds", "PWR", "1", "rds", "CCAC", "036", "rds", "PS00", "ROCK"}, env);
    ASSERT_EQ(upload.exitStatus, 0) << upload.output;
    EXPECT_EQ(Read(kept),
              "Tarvix virtual card: the RDS data it keeps\n"
              "SetRDS \"CCAC\" \"036\"\n"
              "SetRDS \"PS00\" \"ROCK\"\n"
              "SetRDS \"PWR\" \"1\"\n");

    // The next run starts with what the first kept, and the file is replaced in place.
    const auto next = program.Run({"present", "rds", "PS00", "JAZZ"}, env);
    ASSERT_EQ(next.exitStatus, 0) << next.output;
    EXPECT_EQ(Read(kept),
              "Tarvix virtual card: the RDS data it keeps\n"
              "SetRDS \"CCAC\" \"036\"\n"
              "SetRDS \"PS00\" \"JAZZ\"\n"
              "SetRDS \"PWR\" \"1\"\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(kept.parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary left beside the file";
}

}  // namespace
}  // namespace tarvix
