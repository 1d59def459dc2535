// Reads and writes settings by its arguments, so that tests can use the store from another
// process, as another user: "read:NAME" prints "read: " and the stored text ("<absent>" when
// there is none), "write:NAME=VALUE" stores the value and prints "stored". The first failure
// prints "error: " and its message and ends the run.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "settings/Settings.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        for (const std::string& arg : args) {
            if (arg.starts_with("read:")) {
                const std::string value = tarvix::ReadSetting(arg.substr(5), "<absent>");
                std::printf("read: %s\n", value.c_str());
            } else if (arg.starts_with("write:")) {
                const std::size_t equals = arg.find('=');
                if (equals == std::string::npos) return 2;
                tarvix::WriteSetting(arg.substr(6, equals - 6), tarvix::kSettingsSection,
                                     arg.substr(equals + 1));
                std::printf("stored\n");
            } else {
                return 2;
            }
        }
    } catch (const std::exception& error) {
        std::printf("error: %s\n", error.what());
    }
    return 0;
}
