/*
 * Turns each air slot into multiplex samples and passes them through one reused buffer to a
 * SampleOutput, which OpenMultiplexSink picks from the options: a raw stream or a WAV file.
 */
#include "tools/tarvix-rds/MultiplexSink.h"

#include "tools/tarvix-rds/ToolError.h"
#include "tools/tarvix-rds/WavFile.h"

namespace tarvix::tool {

void MultiplexSink::Take(const rds::AirSlot& slot) {
    samples_.clear();
    multiplex_.Take(slot, samples_);
    output_->Write(samples_);
}

void MultiplexSink::Finish() {
    samples_.clear();
    multiplex_.Finish(samples_);
    output_->Write(samples_);
    output_->Finish();
}

std::unique_ptr<AirSink> OpenMultiplexSink(const Options& options, std::ostream& out) {
    if (options.multiplex == "-") {
        return std::make_unique<MultiplexSink>(std::make_unique<RawSamples>(out));
    }
    // At 228 kHz this is 2147483629 / 228000, rounded down to 9418 seconds. Only a replay has a
    // length that is known beforehand and can be checked here.
    constexpr std::uint64_t kMaxSeconds = WavFile::kMaxSamples / rds::kMultiplexRate;
    if (options.mode == Options::Mode::Replay && options.seconds > kMaxSeconds) {
        throw ToolError("a WAV file holds at most " + std::to_string(kMaxSeconds) +
                        " seconds of the multiplex; --mpx - writes any length to a pipe");
    }
    return std::make_unique<MultiplexSink>(
        std::make_unique<WavFile>(options.multiplex, rds::kMultiplexRate));
}

}  // namespace tarvix::tool
