#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tarvix::tool {

// Where the multiplex samples go. Each call throws ToolError when the samples cannot go there.
class SampleOutput {
public:
    virtual ~SampleOutput() = default;
    virtual void Write(std::span<const std::int16_t> samples) = 0;
    // Makes sure that what was written so far has gone out.
    virtual void Flush() = 0;
    // The last sample has been written: completes the output.
    virtual void Finish() = 0;
    // Writing stops early, for a failure: completes the output with the samples that reached
    // it, cut back to a whole number of `wholeUnit`s and the `tail` samples after them. Gives
    // the words to add to the failure's message (AirSink::Keep).
    virtual std::string Keep(std::uint64_t wholeUnit, std::uint64_t tail) = 0;
};

// The samples as 16-bit little-endian bytes, whatever the machine's own order.
void ToLittleEndian(std::span<const std::int16_t> samples, std::vector<char>& bytes);

// Raw samples on a stream (s16le), for a pipe into another program.
class RawSamples final : public SampleOutput {
public:
    explicit RawSamples(std::ostream& out) : out_(out) {}
    void Write(std::span<const std::int16_t> samples) override;
    void Flush() override;
    void Finish() override { Flush(); }
    // What went down the pipe is gone already; the samples still here follow it.
    std::string Keep(std::uint64_t wholeUnit, std::uint64_t tail) override;

private:
    std::ostream& out_;
    std::vector<char> bytes_;
};

}  // namespace tarvix::tool
