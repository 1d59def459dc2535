// Switches the start-up entry by its arguments ("on", "off", "read"), so that tests can run it
// from a folder of their choosing and see the entry written with that program's own path.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/StartupEntry.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        for (const std::string& arg : args) {
            if (arg == "on" || arg == "off") {
                tarvix::SetStartWithWindows(arg == "on");
            } else if (arg == "read") {
                std::printf("read: %s\n", tarvix::ReadStartWithWindows().c_str());
            }
        }
    } catch (const tarvix::StartupEntryError& error) {
        std::printf("error: %s\n", error.what());
    }
    return 0;
}
