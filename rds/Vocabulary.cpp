/*
 * Builds the item names and turns values into their SetRDS text and back. Values come in two
 * forms: decimal digits, and single bytes holding a code plus kOneByteOffset. The *Value functions
 * format whatever number they get without checking it; the Read* functions check length, digits
 * and range and give nothing on a mismatch. A change to one side's width, offset or range needs
 * the same change on the other.
 */
#include "rds/Vocabulary.h"

#include <algorithm>

namespace tarvix::rds {
namespace {

constexpr int kOneByteOffset = 4;  // one-byte values are the code + 4, never a zero byte
constexpr int kFirstAfCount = 224;
// Programme.h has the same two codes as kAfFiller and kNoAf; the pairs must stay equal.
constexpr int kAfFiller = 205;

std::string TwoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// "00" in front below 10, "0" below 100.
std::string ThreeDigits(int number) {
    const char* padding = number < 10 ? "00" : number < 100 ? "0" : "";
    return padding + std::to_string(number);
}

std::string OneByte(int code) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

// The number written with exactly `digits` decimal digits, or nothing.
std::optional<int> Digits(std::string_view value, std::size_t digits) {
    // The exact length makes padding compulsory ("7" is no two-digit value) and, as the callers
    // ask for three digits at most, keeps the number below 1000.
    if (value.size() != digits) return std::nullopt;
    int number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<int> InRange(std::optional<int> number, int low, int high) {
    if (number && *number >= low && *number <= high) return number;
    return std::nullopt;
}

// A number already known to lie in 0 … 255.
std::optional<std::uint8_t> Byte(std::optional<int> number) {
    if (!number) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

// The code carried by a one-byte value, if it lies in [low, high].
std::optional<std::uint8_t> OneByteCode(std::string_view value, int low, int high) {
    if (value.size() != 1) return std::nullopt;
    // The cast to unsigned char matters where char is signed: byte 229 would otherwise read as -27
    // and fail the range.
    const int code = static_cast<unsigned char>(value[0]) - kOneByteOffset;
    if (code < low || code > high) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

}  // namespace

std::string PsItem(int slot) {
    return "PS" + TwoDigits(slot);
}

std::string DurationItem(int slot) {
    return "PD" + TwoDigits(slot);
}

std::string DecoderIdItem(int bit) {
    return "DID" + std::to_string(bit);
}

std::string AfItem(int index) {
    return "AF" + std::to_string(index);
}

std::string DurationValue(int code) {
    return std::to_string(code);
}

std::string ProgrammeTypeValue(int code) {
    return TwoDigits(code);
}

std::string FlagValue(int flag) {
    return std::to_string(flag);
}

// Country index 0 with area 3 gives 19, so "019"; country index -1 with area 3 gives "003", which
// ReadCountryArea refuses.
std::string CountryAreaValue(int countryIndex, int areaIndex) {
    return ThreeDigits((countryIndex + 1) * 16 + areaIndex);
}

std::string ProgrammeReferenceValue(int reference) {
    return ThreeDigits(reference);
}

// Index -1 gives byte 4, code 0, which ReadExtendedCountry refuses.
std::string ExtendedCountryValue(int eccIndex) {
    return OneByte(eccIndex + 1 + kOneByteOffset);
}

std::string AfCountValue(int count) {
    return OneByte(kFirstAfCount + count + kOneByteOffset);
}

std::string AlternativeFrequencyValue(int afIndex) {
    return OneByte(afIndex + 1 + kOneByteOffset);
}

std::string AfFillerValue() {
    return OneByte(kAfFiller + kOneByteOffset);
}

std::string EncoderSwitchValue(bool on) {
    return on ? "1" : "0";
}

std::optional<int> ReadDuration(std::string_view value) {
    return Digits(value, 1);
}

std::optional<std::uint8_t> ReadProgrammeType(std::string_view value) {
    return Byte(InRange(Digits(value, 2), 0, 31));
}

std::optional<bool> ReadFlag(std::string_view value) {
    if (value == "0") return false;
    if (value == "1") return true;
    return std::nullopt;
}

std::optional<std::uint8_t> ReadCountryArea(std::string_view value) {
    return Byte(InRange(Digits(value, 3), 16, 255));
}

std::optional<std::uint8_t> ReadProgrammeReference(std::string_view value) {
    // The range is checked before Byte narrows the number: 256 would otherwise turn into 0.
    return Byte(InRange(Digits(value, 3), 0, 255));
}

std::optional<std::uint8_t> ReadExtendedCountry(std::string_view value) {
    const auto index = OneByteCode(value, 1, 16);
    if (!index) return std::nullopt;
    // Codes start at 1, hence the - 1: byte 6 is code 2 and gives 0xE1.
    return static_cast<std::uint8_t>(0xE0 + *index - 1);
}

std::optional<std::uint8_t> ReadAfCount(std::string_view value) {
    return OneByteCode(value, kFirstAfCount, kFirstAfCount + kAlternativeFrequencies);
}

std::optional<std::uint8_t> ReadAlternativeFrequency(std::string_view value) {
    // The upper bound is the filler, not the last frequency 204, so AfFillerValue's byte is
    // accepted too.
    return OneByteCode(value, 1, kAfFiller);
}

}  // namespace tarvix::rds
