/*
 * Converts samples to little-endian bytes and sends them down a stream, where a failed write comes
 * to light at the flush.
 */
#include "tools/tarvix-rds/SampleOutput.h"

#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {

void ToLittleEndian(std::span<const std::int16_t> samples, std::vector<char>& bytes) {
    bytes.resize(2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Unsigned, so that the shift brings in no sign bits: -2 becomes 0xFFFE and goes out as FE
        // FF.
        const auto word = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(word & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(word >> 8);
    }
}

void RawSamples::Write(std::span<const std::int16_t> samples) {
    ToLittleEndian(samples, bytes_);
    out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
}

void RawSamples::Flush() {
    if (!out_.flush()) throw ToolError("cannot write the multiplex to the output");
}

std::string RawSamples::Keep(std::uint64_t, std::uint64_t) {
    // Tells of a failure in words instead of throwing, since another failure is already being
    // reported.
    if (out_.flush()) return "";
    return "; the multiplex could not be written to the output either";
}

}  // namespace tarvix::tool
