// A playout connection's input: command lines and UECP frames in any mix. Whatever arrives,
// only card values of the right form come out, and the on-air model sends the card only values
// its encoder takes, one call per item at once and one at its turn; how the input is split into
// pieces changes nothing; a connection taken for an HTTP request applies and answers nothing; a
// datagram's replies are acknowledgement frames only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/PlayoutCheck.h"
#include "playout/OnAir.h"
#include "playout/Stream.h"
#include "playout/UecpFrame.h"
#include "tests/support/ManualClock.h"

namespace {

using tarvix::fuzz::Require;
using tarvix::fuzz::RequireCardValue;
using tarvix::playout::Item;
using tarvix::playout::OnAir;
using tarvix::playout::Stream;
using tarvix::playout::StreamEvents;
using tarvix::test::ManualClock;

// All the updates arrive at one moment, then a turn passes: the card gets at most two calls per
// item, each a value its encoder takes, and playout's newest value of each item is on the air.
void RequireBoundedCardCalls(const std::vector<tarvix::playout::Update>& updates) {
    ManualClock clock;
    std::size_t calls = 0;
    OnAir onAir(
        clock, [](Item) { return std::string("0"); },
        [&calls](Item item, const std::string& value) {
            RequireCardValue({item, value});
            ++calls;
        });
    onAir.SetMinimumHold(std::chrono::seconds(0));
    for (const auto& update : updates) onAir.Apply(update, "fuzz");
    clock.Advance(OnAir::kItemTurn);
    onAir.Tick();
    Require(calls <= 2 * tarvix::playout::kItems.size(), "at most two card calls per item");
    std::map<Item, std::string> newest;
    for (const auto& update : updates) newest[update.item] = update.value;
    for (const auto& [item, value] : newest) {
        const auto standing = onAir.Playout(item);
        if (tarvix::playout::Clears({item, value})) {
            Require(!standing, "a cleared value stands no longer");
        } else {
            Require(standing && standing->value == value, "playout's newest value stands");
        }
    }
}

void Gather(StreamEvents& all, const StreamEvents& events) {
    all.updates.insert(all.updates.end(), events.updates.begin(), events.updates.end());
    all.replies += events.replies;
    all.sawValid = all.sawValid || events.sawValid;
    all.httpRequest = all.httpRequest || events.httpRequest;
}

StreamEvents Fed(std::string_view input, std::size_t split) {
    Stream stream;
    StreamEvents all;
    Gather(all, stream.Feed(input.substr(0, split)));
    Gather(all, stream.Feed(input.substr(split)));
    Gather(all, stream.Finish());
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the rest is split.
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = input.empty() ? 0 : data[0] % (input.size() + 1);

    const StreamEvents whole = Fed(input, input.size());
    for (const auto& update : whole.updates) RequireCardValue(update);
    RequireBoundedCardCalls(whole.updates);
    if (whole.httpRequest) {
        Require(whole.updates.empty() && whole.replies.empty(), "an HTTP request applies nothing");
    }
    if (!whole.updates.empty()) Require(whole.sawValid, "an update comes from valid input");

    const StreamEvents split2 = Fed(input, split);
    Require(split2.updates == whole.updates, "the same updates however the input is split");
    Require(split2.replies == whole.replies, "the same replies however the input is split");
    Require(split2.httpRequest == whole.httpRequest, "the same verdict however it is split");

    const StreamEvents datagram = Stream::ReadDatagram(input);
    for (const auto& update : datagram.updates) RequireCardValue(update);
    Require(datagram.replies.empty() || datagram.replies.front() == tarvix::playout::uecp::kStart,
            "a datagram is answered by acknowledgement frames only");
    return 0;
}
