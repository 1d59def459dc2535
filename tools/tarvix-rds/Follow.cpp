/*
 * Replays a journal of card calls into a card state while the journal is being written, and sends
 * that card's air out in real time until `stop` is set. Each turn of the loop looks at the
 * journal, applies the new calls, then prints the changed summary or feeds the sink the slots now
 * due, and sleeps. The calls go first, so the slots of a turn already carry them.
 */
#include <chrono>
#include <thread>

#include "rds/AirTime.h"
#include "tools/tarvix-rds/AirSink.h"
#include "tools/tarvix-rds/Journal.h"
#include "tools/tarvix-rds/Play.h"
#include "tools/tarvix-rds/ReceiverSummary.h"
#include "tools/tarvix-rds/Run.h"
#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLookEvery = std::chrono::milliseconds(40);

// The slots that have begun by `elapsed` since the stream started.
std::uint64_t SlotsBegun(Clock::duration elapsed) {
    const auto micros = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
    // RDS sends 1187.5 bits a second, doubled here to stay in whole numbers. After one second,
    // 1000000 * 2375 / 208000000 gives 11 full slots of 104 bits, and the one under way makes 12.
    return micros * 2375 / (2ull * rds::kBitsPerGroup * 1000000) + 1;
}

// Prints the receiver's view when it changed, once the journal has been quiet for a look, so
// that an upload of a hundred items shows as one change.
class SummaryPrinter {
public:
    explicit SummaryPrinter(std::ostream& out) : out_(out) {}
    void Look(const rds::CardState& card, bool callsCame, Clock::duration elapsed) {
        if (callsCame) {
            pending_ = true;
            return;
        }
        if (!pending_) return;
        pending_ = false;
        const std::string summary = ReceiverSummary(card);
        if (summary == shown_) return;
        out_ << "== at " << std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()
             << " s\n"
             << summary << std::endl;
        shown_ = summary;
    }

private:
    std::ostream& out_;
    // True from the start, so the first quiet look prints the card even if no call ever came.
    bool pending_ = true;
    std::string shown_;
};

}  // namespace

void Follow(const Options& options, std::ostream& out, std::ostream& notes,
            const volatile std::sig_atomic_t& stop) {
    JournalFollower journal(options.journal);
    rds::CardState card = NewCard(options);
    rds::AirStream air;
    // For the summary output this is a hex sink that is given no slots, so it adds nothing to
    // `out`.
    const std::unique_ptr<AirSink> sink = MakeSink(options, out);
    SummaryPrinter summary(out);
    const Clock::time_point start = Clock::now();
    std::uint64_t slot = 0;
    bool missing = false;
    try {
        while (stop == 0) {
            JournalFollower::News news = journal.Look();
            if (news.missing && !missing) {
                notes << options.journal.string() << " is missing: waiting for it" << std::endl;
            }
            missing = news.missing;
            if (news.startedOver) {
                notes << options.journal.string() << " started afresh: the card starts afresh"
                      << std::endl;
                // Must come before Play: after a fresh start the calls are those of the new file
                // from its first line.
                card = NewCard(options);
            }
            Play(news.calls, options.journal, card, notes);
            const Clock::duration elapsed = Clock::now() - start;
            if (options.output == Options::Output::Summary) {
                summary.Look(card, news.startedOver || !news.calls.empty(), elapsed);
            } else {
                // Counted from the start and not per turn, so a late wake-up is made good by
                // taking several slots at once and no delay adds up.
                for (const std::uint64_t due = SlotsBegun(elapsed); slot < due; ++slot) {
                    sink->Take(air.Next(card));
                }
                sink->Flush();
            }
            std::this_thread::sleep_for(kLookEvery);
        }
    } catch (const ToolError& error) {
        // Whatever stops the air, what it sent so far stays.
        throw ToolError(error.what() + sink->Keep());
    }
    sink->Finish();
}

}  // namespace tarvix::tool
