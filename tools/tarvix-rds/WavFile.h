#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/tarvix-rds/SampleOutput.h"

namespace tarvix::tool {

// A mono 16-bit PCM WAV file. It is written under a temporary name beside its own ("NAME.part")
// and takes its own name only once finished or kept, so that a file of that name is always
// whole: a run that fails or is killed leaves at most the temporary. Errors name the file.
class WavFile final : public SampleOutput {
public:
    // The most samples a WAV file can hold: its sizes are 32-bit.
    static constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;

    WavFile(std::filesystem::path path, std::uint32_t sampleRate);

    // Samples beyond kMaxSamples are not written: the file is finished with those that fit,
    // and the call throws.
    void Write(std::span<const std::int16_t> samples) override;
    void Flush() override;
    void Finish() override;
    // A WAV file of the samples flushed so far, cut back to whole units and their tail, under
    // the file's name.
    std::string Keep(std::uint64_t wholeUnit, std::uint64_t tail) override;

private:
    [[noreturn]] void Fail() const;  // throws ToolError with the system's reason
    void WriteHeader();

    // The temporary, removed at the end unless it was given the file's name.
    struct Unfinished {
        std::filesystem::path path;
        bool renamed = false;
        ~Unfinished();
    };
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path path_;
    std::uint32_t sampleRate_;
    Unfinished temporary_;                     // declared before the file, so removed after
    std::unique_ptr<std::FILE, Closer> file_;  // it is closed, as Windows requires
    std::uint64_t samples_ = 0;
    std::uint64_t flushed_ = 0;  // samples that reached the file at the latest flush
    std::vector<char> bytes_;
};

}  // namespace tarvix::tool
