/*
 * Turns the command line into an Options, or throws UsageError at the first thing that does not
 * fit. One pass over the arguments fills in the fields, and Seconds and CodePage check their
 * numbers as they are met. Rules that involve several options, such as which mode goes with which
 * output, wait until the pass is over, so the options may come in any order.
 */
#include "tools/tarvix-rds/Options.h"

#include <charconv>
#include <limits>

#include "platform/CodePage.h"
#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {

const char* const kUsage =
    "usage: tarvix-rds --journal FILE --seconds N [--bits]\n"
    "                         the RDS groups of N seconds of air time, one a line in RDS Spy's\n"
    "                         hex form, or with --bits as the 104 bits that go on the air\n"
    "       tarvix-rds --journal FILE --summary\n"
    "                         what a receiver shows\n"
    "       tarvix-rds --follow FILE [--bits | --summary]\n"
    "                         the same live, as the virtual card writes FILE, until interrupted\n"
    "       tarvix-rds (--journal FILE --seconds N | --follow FILE) --mpx WAV\n"
    "                         the FM multiplex (228 kHz, 16-bit, mono) into the file WAV, or\n"
    "                         with --mpx - as raw samples (s16le) on standard output\n"
    "FILE is a virtual card journal (TARVIX_SIM_JOURNAL); a replay takes every call as made at\n"
    "time 0. --code-page N reads its texts in the Windows code page N (1252, 1250, 1254, ...;\n"
    "28591 is Latin-1), for a journal made on another machine; by default in this system's.\n";

namespace {

std::uint64_t Seconds(const std::string& text) {
    std::uint64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars skips no blanks, takes no sign for an unsigned number and stops at the first
    // character that is no digit. Comparing its end with the text's end refuses "12x", which would
    // otherwise pass as 12; "-5" and a number too large for 64 bits fail through the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--seconds takes a whole number of seconds, not \"" + text + "\"");
    }
    // The groups of the air time must be counted without overflow (rds::GroupsIn).
    constexpr std::uint64_t kMostSeconds = std::numeric_limits<std::uint64_t>::max() / 2375;
    if (seconds > kMostSeconds) {
        throw UsageError("--seconds takes at most " + std::to_string(kMostSeconds) + " seconds");
    }
    return seconds;
}

unsigned CodePage(const std::string& text) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A trial conversion tells whether the system knows the number. NewCard relies on this check,
    // as it has no way to report a bad code page.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !FromNumberedCodePage("", number)) {
        throw UsageError("--code-page takes the number of a code page this system knows, not \"" +
                         text + "\"");
    }
    return number;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    options.codePage = SystemCodePage();
    bool haveJournal = false;
    bool haveSeconds = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Steps i onto the value, so the loop does not read it as an option. Whatever comes next
        // is taken as it stands: "--journal --bits" names a file "--bits".
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        if (option == "--journal" || option == "--follow") {
            if (haveJournal) throw UsageError("one journal at a time: --journal or --follow");
            options.mode = option == "--follow" ? Options::Mode::Follow : Options::Mode::Replay;
            options.journal = value();
            haveJournal = true;
        } else if (option == "--seconds") {
            options.seconds = Seconds(value());
            haveSeconds = true;
        } else if (option == "--code-page") {
            options.codePage = CodePage(value());
        } else if (option == "--summary" || option == "--bits" || option == "--mpx") {
            // Hex doubles as the mark that no output was chosen yet, so even the same option
            // twice, as in "--bits --bits", is refused.
            if (options.output != Options::Output::Hex) {
                throw UsageError("one output at a time: --bits, --summary or --mpx");
            }
            if (option == "--mpx") {
                options.output = Options::Output::Multiplex;
                options.multiplex = value();
            } else {
                options.output =
                    option == "--summary" ? Options::Output::Summary : Options::Output::Bits;
            }
        } else {
            throw UsageError("unknown option \"" + option + "\"");
        }
    }
    if (!haveJournal) throw UsageError("say which journal: --journal FILE or --follow FILE");
    // The flag is asked rather than the number, since --seconds 0 leaves the field at its default
    // value.
    if (options.mode == Options::Mode::Follow && haveSeconds) {
        throw UsageError("--follow runs until interrupted; --seconds goes with --journal");
    }
    const bool summary = options.output == Options::Output::Summary;
    // Equal flags mean both or neither. With --seconds 10 and --summary both are true; with
    // --journal alone, or with --bits but no --seconds, both are false. Either way it throws.
    if (options.mode == Options::Mode::Replay && summary == haveSeconds) {
        throw UsageError("--journal takes either --seconds N or --summary");
    }
    return options;
}

}  // namespace tarvix::tool
