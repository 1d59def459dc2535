#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rds/Multiplex.h"
#include "tools/tarvix-rds/AirSink.h"
#include "tools/tarvix-rds/SampleOutput.h"

namespace tarvix::tool {

// The FM multiplex of the slots (rds::Multiplex), sample after sample.
class MultiplexSink final : public AirSink {
public:
    explicit MultiplexSink(std::unique_ptr<SampleOutput> output) : output_(std::move(output)) {}
    void Take(const rds::AirSlot& slot) override;
    void Flush() override { output_->Flush(); }
    void Finish() override;
    std::string Keep() override { return output_->Keep(rds::kSamplesPerGroup, rds::kTailSamples); }

private:
    rds::Multiplex multiplex_;
    std::unique_ptr<SampleOutput> output_;
    std::vector<std::int16_t> samples_;  // of one slot at a time
};

// The multiplex to the options' target: a WAV file, or "-" for raw samples on `out`. A replay
// longer than a WAV file can hold is refused before anything is written. Throws ToolError.
std::unique_ptr<AirSink> OpenMultiplexSink(const Options& options, std::ostream& out);

}  // namespace tarvix::tool
