/*
 * Writes each group as a line of hex digits or of 0s and 1s, or leaves the output to the multiplex
 * sink, and reports a failed stream as a ToolError on flushing.
 */
#include "tools/tarvix-rds/AirSink.h"

#include "tools/tarvix-rds/MultiplexSink.h"
#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {
namespace {

// Single writes go unchecked: a failed one leaves the stream in its error state, which shows here.
void FlushOrThrow(std::ostream& out) {
    if (!out.flush()) throw ToolError("cannot write the group stream to the output");
}

}  // namespace

std::string AirSink::Keep() {
    try {
        Flush();
        return "";
    } catch (const ToolError& error) {
        // Returned as text, not thrown, so that the first failure stays the one reported.
        return std::string("; ") + error.what();
    }
}

void HexSink::Take(const rds::AirSlot& slot) {
    if (slot.group) out_ << rds::HexLine(*slot.group) << '\n';
}

void HexSink::Flush() {
    FlushOrThrow(out_);
}

void BitSink::Take(const rds::AirSlot& slot) {
    if (!slot.group) return;
    const auto bits = rds::BitsOf(*slot.group);
    std::string line(bits.size(), '0');
    for (std::size_t i = 0; i < bits.size(); ++i) line[i] = bits[i] ? '1' : '0';
    out_ << line << '\n';
}

void BitSink::Flush() {
    FlushOrThrow(out_);
}

std::unique_ptr<AirSink> MakeSink(const Options& options, std::ostream& out) {
    if (options.output == Options::Output::Multiplex) return OpenMultiplexSink(options, out);
    if (options.output == Options::Output::Bits) return std::make_unique<BitSink>(out);
    return std::make_unique<HexSink>(out);
}

}  // namespace tarvix::tool
