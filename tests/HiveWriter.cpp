// Writes settings as fast as it can, for the crash tests: the value of each write is a counter,
// and the setting's name and counter are printed, flushed, right after WriteSetting returned.
// Arguments: the first counter, then the mode:
//   fast   writes until it is killed;
//   paced  waits for one byte on standard input before each write, and ends at its end;
//   grow   as fast, with every value longer than the one before.
// A failed write prints "error: " and its message, and ends the program with status 1.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "settings/Settings.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const long first = std::stol(argv[1]);
    const std::string mode = argv[2];
    for (long counter = first;; ++counter) {
        char go = 0;
        if (mode == "paced" && ::read(STDIN_FILENO, &go, 1) != 1) return 0;
        const std::string name = "S" + std::to_string(counter % 37);
        std::string value = std::to_string(counter);
        if (mode == "grow")
            value += ":" + std::string(static_cast<std::size_t>(counter - first) * 512, 'x');
        try {
            tarvix::WriteSetting(name, tarvix::kSettingsSection, value);
        } catch (const tarvix::SettingsError& error) {
            std::printf("error: %s\n", error.what());
            return 1;
        }
        std::printf("%s %ld\n", name.c_str(), counter);
        std::fflush(stdout);
    }
}
