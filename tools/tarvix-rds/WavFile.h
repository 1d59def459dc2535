#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "SampleOutput.h"

namespace tarvix::tool {

// A mono 16-bit PCM WAV file. It is written under a temporary name beside its own ("NAME.part")
// and takes its own name only once finished, so that a file of that name is always whole:
// a run that fails or is killed leaves at most the temporary. Errors name the file.
class WavFile final : public SampleOutput {
public:
    // The most samples a WAV file can hold: its sizes are 32-bit.
    static constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;

    WavFile(std::filesystem::path path, std::uint32_t sampleRate);
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;
    ~WavFile() override;  // removes the temporary of a file not finished

    // Samples beyond kMaxSamples are not written: the file is finished with those that fit,
    // and the call throws.
    void Write(std::span<const std::int16_t> samples) override;
    void Flush() override;
    void Finish() override;

private:
    [[noreturn]] void Fail() const;  // throws ToolError with the system's reason
    void WriteHeader();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::uint32_t sampleRate_;
    std::FILE* file_ = nullptr;
    bool finished_ = false;  // and renamed
    std::uint64_t samples_ = 0;
    std::vector<char> bytes_;
};

}  // namespace tarvix::tool
