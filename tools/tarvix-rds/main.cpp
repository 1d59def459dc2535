// tarvix-rds: the virtual card's RDS as it goes on the air, from its journal.
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/BinaryOutput.h"
#include "tools/tarvix-rds/Options.h"
#include "tools/tarvix-rds/Run.h"
#include "tools/tarvix-rds/ToolError.h"

namespace {

// Set in the signal handler and handed to Follow; volatile sig_atomic_t is a type the language
// lets a handler assign.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace tarvix::tool;
    try {
        // Skips argv[0], the program name: argc of 3 yields two strings.
        const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        // Must precede Follow and Replay, since a text-mode stream could translate newline bytes
        // inside the multiplex.
        if (options.output == Options::Output::Multiplex && options.multiplex == "-") {
            tarvix::MakeStandardOutputBinary();
        }
        if (options.mode == Options::Mode::Follow) {
            // Installed for Follow alone; during Replay, Ctrl+C keeps its inherited action.
            std::signal(SIGINT, RequestStop);
            std::signal(SIGTERM, RequestStop);
            Follow(options, std::cout, std::cerr, stopRequested);
        } else {
            Replay(options, std::cout, std::cerr);
        }
        return 0;
    } catch (const UsageError& error) {
        // Caught ahead of std::exception so bad usage also prints kUsage and exits with 2, not 1.
        std::cerr << "tarvix-rds: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tarvix-rds: " << error.what() << "\n";
        return 1;
    }
}
