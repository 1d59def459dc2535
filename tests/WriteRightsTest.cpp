// The settings hive and the start-up entry used by an ordinary user, in a child process that
// dropped root's privileges: what the kernel lets that user write is what the program may
// write, whichever of the user's groups gives the right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "settings/Settings.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using std::filesystem::perms;
using test::ScopedEnv;

// Which group a case gives its files to; Group() turns the choice into a group id of this machine.
enum class FileGroup { Supplementary, Primary, NotTheUsers };

// Mode 0755 (0700 + 0040 + 0010 + 0004 + 0001): root alone may write, so any right to write in a
// case comes from GiveToGroup().
constexpr perms kReachable = perms::owner_all | perms::group_read | perms::group_exec |
                             perms::others_read | perms::others_exec;

// Root, in the test process, lays out the files and checks them afterwards; only the probe runs
// with the user's rights.
class AsOrdinaryUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!user.unavailable().empty()) {
            // The skip returns from SetUp, and googletest then leaves out the test's body, so the
            // tests may rely on a usable identity.
            GTEST_SKIP() << "Needs an ordinary user made for the test: " << user.unavailable();
        }
        // The user must reach every folder below and run its programs from there.
        std::filesystem::permissions(folder.path(), kReachable);
    }

    gid_t Group(FileGroup which) const {
        switch (which) {
            case FileGroup::Supplementary:
                return user.supplementaryGroup();
            case FileGroup::Primary:
                return user.primaryGroup();
            case FileGroup::NotTheUsers:
                break;
        }
        // The account is made with just the two groups above, so group 0 stands for one that gives
        // the user nothing.
        return 0;  // root's group
    }

    // Gives a file or folder to root and that group: writable by both, readable by others.
    void GiveToGroup(const std::filesystem::path& path, FileGroup group) const {
        // Root stays the owner, so the user gets in through the group's bits or the others' bits.
        // A failed assertion leaves this helper only, not the test that called it.
        ASSERT_EQ(::chown(path.c_str(), 0, Group(group)), 0) << path;
        // A folder gets 0775 and a file 0664: without the execute bits nobody but root could enter
        // the folder.
        const bool isFolder = std::filesystem::is_directory(path);
        std::filesystem::permissions(
            path, (isFolder ? perms::all & ~perms::others_write
                            : perms::owner_read | perms::owner_write | perms::group_read |
                                  perms::group_write | perms::others_read));
    }

    // Makes a folder below the test's folder, and every missing level above it, that anyone
    // may reach and read, whatever the process's file mode mask.
    void MakeReachable(const std::filesystem::path& path) const {
        std::filesystem::create_directories(path);
        // Climbs from the deepest level to the test's folder, which SetUp already opened. The path
        // must lie below that folder, as the comparison with it is what ends the loop.
        for (auto level = path; level != folder.path(); level = level.parent_path()) {
            std::filesystem::permissions(level, kReachable);
        }
    }

    // A copy of a test program in a folder where the user may run it.
    std::filesystem::path Program(const std::string& name) const {
        const auto programs = folder / "programs";
        MakeReachable(programs);
        // copy_file throws when the target exists, so a test asks for each program once, before
        // its loop over the cases.
        std::filesystem::copy_file(test::BinaryFolder() / name, programs / name);
        std::filesystem::permissions(programs / name, kReachable);
        return programs / name;
    }

    test::ProcessResult RunAsUser(const std::filesystem::path& program,
                                  const std::vector<std::string>& args,
                                  const std::vector<std::pair<std::string, std::string>>& env) {
        return test::RunProcessAs(user.identity(), program, args, folder.path(), env);
    }

    // Members are destroyed in reverse order, so the folder goes before the user and groups that
    // its files may belong to.
    test::OrdinaryUser user;
    test::TempFolder folder;
};

TEST_F(AsOrdinaryUser, SettingsHiveTakesWritesThroughAnyGroupOfTheUser) {
    const struct {
        // Also names the case's folder, so labels must differ for the cases to stay apart.
        const char* label;
        FileGroup group;
        std::string output;
        std::string storedAfter;
    } cases[] = {
        {"a supplementary group", FileGroup::Supplementary,
         "read: 95.000MHz\nstored\nread: 99.000MHz\n", "99.000MHz"},
        {"the primary group", FileGroup::Primary, "read: 95.000MHz\nstored\nread: 99.000MHz\n",
         "99.000MHz"},
        {"a group the user is not in", FileGroup::NotTheUsers,
         "read: <absent>\nerror: Failed to create key \\Software\\Orvane\\TARVIX ULTRA\\v2.0\n",
         "95.000MHz"},
    };
    const auto probe = Program("settings_probe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto machine = folder / c.label;
        MakeReachable(machine);
        const auto hive = machine / "hive.sqlite";
        // Points this process at the case's hive for WriteSetting and ReadSetting; the child is
        // given the same path through its own environment list.
        const ScopedEnv registry("TARVIX_REGISTRY", hive.string());
        // Written as root first: this makes the hive file whose group is changed below.
        WriteSetting("Freq", kSettingsSection, "95.000MHz");
        // The folder needs the right as well as the file, because SQLite creates its journal
        // beside the database.
        GiveToGroup(machine, c.group);
        GiveToGroup(hive, c.group);
        const auto result = RunAsUser(probe, {"read:Freq", "write:Freq=99.000MHz", "read:Freq"},
                                      {{"TARVIX_REGISTRY", hive.string()}});
        // The probe ends with 0 even when the write is refused; the refusal shows in its output,
        // which stops at the error without the second read.
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, c.output);
        // Read back by root, so the result does not rest on what the probe says about its own
        // write.
        EXPECT_EQ(ReadSetting("Freq", "<absent>"), c.storedAfter);
    }
}

TEST_F(AsOrdinaryUser, StartupEntryIsWrittenThroughAnyGroupOfTheUser) {
    constexpr const char* kRootsEntry = "[Desktop Entry]\nExec=\"/opt/old/tarvix-panel\"\n";
    const struct {
        const char* label;
        FileGroup group;
        bool folderExists;
        bool entryExists;
        bool writable;
    } cases[] = {
        {"folder of a supplementary group", FileGroup::Supplementary, true, false, true},
        {"folder made in one of a supplementary group", FileGroup::Supplementary, false, false,
         true},
        {"root's entry in a folder of a supplementary group", FileGroup::Supplementary, true, true,
         true},
        {"folder of the primary group", FileGroup::Primary, true, false, true},
        {"folder of a group the user is not in", FileGroup::NotTheUsers, true, true, false},
    };
    const auto probe = Program("startup_entry_probe");
    const std::string quotedProbe = "\"" + probe.string() + "\"";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto xdg = folder / c.label / "xdg";
        const auto autostart = xdg / "autostart";
        const auto entry = autostart / "tarvix-panel.desktop";
        // Without the autostart folder only its parent is made, so the probe has to create
        // autostart itself through the group's right on xdg.
        MakeReachable(c.folderExists ? autostart : xdg);
        if (c.entryExists) {
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before the mode changes.
            std::ofstream(entry) << kRootsEntry;
            // Mode 0644 and owned by root: the user cannot write into this file, so replacing or
            // removing it has to work through the folder's right.
            std::filesystem::permissions(entry, perms::owner_read | perms::owner_write |
                                                    perms::group_read | perms::others_read);
        }
        // Only the deepest existing folder goes to the group; when that is autostart, xdg above it
        // stays writable by root alone.
        GiveToGroup(c.folderExists ? autostart : xdg, c.group);
        // Switching on or off prints nothing when it works, so five commands give three lines.
        const auto result = RunAsUser(probe, {"read", "on", "read", "off", "read"},
                                      {{"XDG_CONFIG_DIRS", xdg.string()}});
        EXPECT_EQ(result.exitStatus, 0);
        if (c.writable) {
            // An entry that is already there must first be read as root's old command, then give
            // way to the probe's own quoted path.
            const std::string before = c.entryExists ? "\"/opt/old/tarvix-panel\"" : "empty";
            EXPECT_EQ(result.output,
                      "read: " + before + "\nread: " + quotedProbe + "\nread: empty\n");
            EXPECT_FALSE(std::filesystem::exists(entry));
        } else {
            // Here even the existing entry is expected to read as empty, and the output ends at
            // the refused "on".
            EXPECT_EQ(result.output,
                      "read: empty\nerror: Failed to create key "
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Run\n");
            // Root's entry must be unchanged to the byte; a removed file would give an empty
            // string and fail here too.
            std::ifstream stored(entry);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), kRootsEntry);
        }
    }
}

}  // namespace
}  // namespace tarvix
