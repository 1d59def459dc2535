// A now-playing file under a template, both from outside: whatever they hold, what comes out
// is a radiotext the card takes, a template with more than one place holder is named and
// shown as the default, and the file's settling takes only a content seen unchanged.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/PlayoutCheck.h"
#include "playout/NowPlayingFile.h"
#include "playout/SettledFile.h"
#include "tests/support/ManualClock.h"

using tarvix::fuzz::Require;
using tarvix::fuzz::RequireCardValue;
using tarvix::test::ManualClock;
namespace playout = tarvix::playout;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte tells how many of the next bytes are the template (Latin-1); the rest is
    // the file.
    const std::size_t templateBytes = std::min<std::size_t>(data[0], size - 1);
    std::u16string textTemplate;
    for (std::size_t i = 1; i <= templateBytes; ++i) textTemplate += static_cast<char16_t>(data[i]);
    const std::string_view file(reinterpret_cast<const char*>(data) + 1 + templateBytes,
                                size - 1 - templateBytes);

    const playout::Update update = playout::NowPlayingUpdate(file, textTemplate);
    RequireCardValue(update);
    Require(update.value.empty() == playout::FileText(file).empty(),
            "a file without text clears whatever the template, and a text is never lost");
    if (playout::TemplateProblem(textTemplate)) {
        Require(update == playout::NowPlayingUpdate(file, u"%s"),
                "a template with more than one place holder is the default");
    }

    // The file read in its halves, then whole: only the whole, once settled, is taken.
    ManualClock clock;
    playout::SettledFile settled(clock);
    const std::string whole(file);
    const std::string half = whole.substr(0, whole.size() / 2);
    settled.Saw(half);
    clock.Advance(std::chrono::milliseconds(500));
    settled.Saw(whole);
    Require(!settled.Take(), "nothing is taken before the quiet");
    clock.Advance(playout::SettledFile::kQuiet);
    const auto taken = settled.Take();
    Require(taken && *taken == whole, "the whole is taken once it stayed the same");
    Require(!settled.Take(), "taken once");
    return 0;
}
