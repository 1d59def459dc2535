#include "tools/tarvix-rds/WavFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/tarvix-rds/ToolError.h"

namespace tarvix::tool {
namespace {

constexpr std::size_t kHeaderBytes = 44;

void Put(char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A chunk's tag: its characters, without the string's terminator.
template <std::size_t N>
void PutTag(char* at, const char (&tag)[N]) {
    std::copy_n(tag, N - 1, at);
}

// The RIFF header of a mono 16-bit PCM file whose samples take `dataBytes`.
std::array<char, kHeaderBytes> Header(std::uint32_t sampleRate, std::uint32_t dataBytes) {
    std::array<char, kHeaderBytes> header{};
    char* at = header.data();
    PutTag(at, "RIFF");
    Put(at + 4, 36 + dataBytes, 4);
    PutTag(at + 8, "WAVEfmt ");
    Put(at + 16, 16, 4);  // the size of the format chunk
    Put(at + 20, 1, 2);   // PCM
    Put(at + 22, 1, 2);   // one channel
    Put(at + 24, sampleRate, 4);
    Put(at + 28, 2 * sampleRate, 4);  // bytes per second
    Put(at + 32, 2, 2);               // bytes per sample
    Put(at + 34, 16, 2);              // bits per sample
    PutTag(at + 36, "data");
    Put(at + 40, dataBytes, 4);
    return header;
}

}  // namespace

WavFile::Unfinished::~Unfinished() {
    if (renamed) return;
    // Reached while a failure is on its way to the user, who hears of that failure; a
    // temporary that cannot be removed as well keeps its telling name.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

WavFile::WavFile(std::filesystem::path path, std::uint32_t sampleRate)
    : path_(std::move(path)), sampleRate_(sampleRate), temporary_{path_.string() + ".part"} {
    errno = 0;
    file_.reset(std::fopen(temporary_.path.string().c_str(), "wb"));
    if (!file_) Fail();
    WriteHeader();
}

void WavFile::Fail() const {
    throw ToolError("cannot write " + path_.string() + ": " + std::strerror(errno));
}

void WavFile::WriteHeader() {
    const auto header = Header(sampleRate_, static_cast<std::uint32_t>(2 * samples_));
    if (std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) Fail();
}

void WavFile::Write(std::span<const std::int16_t> samples) {
    const auto fitting = samples.first(
        static_cast<std::size_t>(std::min<std::uint64_t>(kMaxSamples - samples_, samples.size())));
    ToLittleEndian(fitting, bytes_);
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_.get()) != bytes_.size()) Fail();
    samples_ += fitting.size();
    if (fitting.size() == samples.size()) return;
    Finish();
    throw ToolError(path_.string() + " is full: a WAV file holds at most " +
                    std::to_string(kMaxSamples / sampleRate_) +
                    " seconds at this rate; it ends there");
}

void WavFile::Flush() {
    if (std::fflush(file_.get()) != 0) Fail();
    flushed_ = samples_;
}

void WavFile::Finish() {
    Flush();
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) Fail();
    WriteHeader();
    if (std::fclose(file_.release()) != 0) Fail();
    std::error_code error;
    std::filesystem::rename(temporary_.path, path_, error);
    if (error) throw ToolError("cannot write " + path_.string() + ": " + error.message());
    temporary_.renamed = true;
}

std::string WavFile::Keep(std::uint64_t wholeUnit, std::uint64_t tail) {
    if (!file_) return "";  // finished already, when full: it says so itself
    if (std::fflush(file_.get()) == 0) flushed_ = samples_;
    // The file is cut back to the flushed samples below, so whatever this close could not
    // write is dropped in any case.
    std::fclose(file_.release());
    samples_ = flushed_ < tail ? 0 : (flushed_ - tail) / wholeUnit * wholeUnit + tail;
    try {
        std::error_code error;
        std::filesystem::resize_file(temporary_.path, kHeaderBytes + 2 * samples_, error);
        if (error) throw ToolError("cannot write " + path_.string() + ": " + error.message());
        errno = 0;
        file_.reset(std::fopen(temporary_.path.string().c_str(), "r+b"));
        if (!file_) Fail();
        Finish();
    } catch (const ToolError& error) {
        return std::string("; the recording is lost as well: ") + error.what();
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f",
                  static_cast<double>(samples_) / static_cast<double>(sampleRate_));
    return "; " + path_.string() + " keeps the first " + seconds + " s";
}

}  // namespace tarvix::tool
