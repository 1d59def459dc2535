/*
 * Plays a whole journal onto a fresh card, then writes either the receiver's summary or one slot
 * after another for the requested air time.
 */
#include "rds/AirTime.h"
#include "tools/tarvix-rds/AirSink.h"
#include "tools/tarvix-rds/Journal.h"
#include "tools/tarvix-rds/Play.h"
#include "tools/tarvix-rds/ReceiverSummary.h"
#include "tools/tarvix-rds/Run.h"

namespace tarvix::tool {

void Replay(const Options& options, std::ostream& out, std::ostream& notes) {
    rds::CardState card = NewCard(options);
    // ReadJournal returns only after the whole file has been read, so a bad line throws before the
    // card is touched or the sink is made.
    Play(ReadJournal(options.journal), options.journal, card, notes);
    if (options.output == Options::Output::Summary) {
        out << ReceiverSummary(card);
        HexSink(out).Flush();
        return;
    }
    // Only a note: the slots are written all the same.
    if (!card.RdsOnAir()) {
        notes << "no RDS on the air: " << WhyNoRds(card) << "\n";
    }
    rds::AirStream air;
    const std::unique_ptr<AirSink> sink = MakeSink(options, out);
    for (std::uint64_t slot = 0; slot < rds::GroupsIn(options.seconds); ++slot) {
        sink->Take(air.Next(card));
    }
    sink->Finish();
}

}  // namespace tarvix::tool
