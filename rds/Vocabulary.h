#pragma once

// The card's RDS items: every name and every value encoding, for both sides of SetRDS.
// The panel's field table (app/rds/RdsFieldTable.cpp) takes its item names and encodes its
// values with the *Value functions; the encoder reads them with the Read* functions. A value
// that a Read* function accepts is exactly one that its *Value function produces for a valid
// input, so the two sides cannot drift apart.
//
// The *Value functions take the index of the entry selected in the panel's list and follow
// their rule for any number, -1 included ("0-1" for a two-digit -1), as the panel's upload
// always did; the encoder ignores what does not come from a valid index.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::rds {

// --- Names -----------------------------------------------------------------------------------

inline constexpr int kPsSlots = 40;                // "PS00" … "PS39", "PD00" … "PD39"
inline constexpr int kEditedPsSlots = 17;          // the panel edits slots 00 … 16
inline constexpr int kDecoderIdBits = 4;           // "DID0" … "DID3"
inline constexpr int kAlternativeFrequencies = 7;  // "AF1" … "AF7", after the count "AF0"

std::string PsItem(int slot);        // "PS" and the slot in two digits
std::string DurationItem(int slot);  // "PD" and the slot in two digits
std::string DecoderIdItem(int bit);  // "DID0" … "DID3": d0 stereo, d1 artificial head,
                                     // d2 compressed, d3 dynamic PTY
std::string AfItem(int index);       // "AF0" the count, "AF1" … "AF7" the frequencies

inline constexpr std::string_view kRadiotextItem = "RT";
inline constexpr std::string_view kProgrammeTypeItem = "PTY";
inline constexpr std::string_view kTrafficProgrammeItem = "TP";
inline constexpr std::string_view kTrafficAnnouncementItem = "TA";
inline constexpr std::string_view kMusicSpeechItem = "MS";
inline constexpr std::string_view kCountryAreaItem = "CCAC";
inline constexpr std::string_view kExtendedCountryItem = "ECC";
inline constexpr std::string_view kProgrammeReferenceItem = "PREF";
inline constexpr std::string_view kEncoderSwitchItem = "PWR";

// --- Encodings: what the panel sends ---------------------------------------------------------

// PS names and the radiotext go as the edit holds them, in the system code page: not padded,
// not trimmed. The slots the panel does not edit carry eight blanks and duration "0".
inline constexpr std::string_view kUnusedPsName = "        ";
inline constexpr std::string_view kUnusedDuration = "0";

std::string DurationValue(int code);       // decimal: "0" … "9", seconds on air
std::string ProgrammeTypeValue(int code);  // two digits: "00" … "31"
std::string FlagValue(int flag);           // decimal: "0", "1" (TP, TA, MS, DIDn)
// The upper byte of the PI in three digits: the country list's index i stands for the country
// code i + 1 (high nibble), the area-coverage index is the low nibble. "016" … "255".
std::string CountryAreaValue(int countryIndex, int areaIndex);
std::string ProgrammeReferenceValue(int reference);  // the PI's lower byte, three digits
// One-byte values carry an offset so that no value holds a zero byte.
std::string ExtendedCountryValue(int eccIndex);      // byte index + 5: "E0" 5 … "E4" 9
std::string AfCountValue(int count);                 // byte count + 228: one AF follows 229
std::string AlternativeFrequencyValue(int afIndex);  // byte index + 5: 87.6 MHz 5 … 107.9 208
std::string AfFillerValue();                         // byte 209: no frequency in this place
std::string EncoderSwitchValue(bool on);             // "1" on, "0" off

// --- Readings: what the encoder takes from a value -------------------------------------------
// Each gives nothing for a value that no valid input encodes.

std::optional<int> ReadDuration(std::string_view value);                     // "0" … "9"
std::optional<std::uint8_t> ReadProgrammeType(std::string_view value);       // "00" … "31"
std::optional<bool> ReadFlag(std::string_view value);                        // "0", "1"
std::optional<std::uint8_t> ReadCountryArea(std::string_view value);         // "016" … "255"
std::optional<std::uint8_t> ReadProgrammeReference(std::string_view value);  // "000" … "255"
// The ECC code: 0xE0 + (byte − 5), for the bytes 5 … 20 (E0 … EF).
std::optional<std::uint8_t> ReadExtendedCountry(std::string_view value);
// The AF count code of method A: byte − 4, for 228 … 235 (224 "no AF" … 231 "seven AFs").
std::optional<std::uint8_t> ReadAfCount(std::string_view value);
// An AF code: byte − 4, for 5 … 208 (1 = 87.6 MHz … 204 = 107.9 MHz) and 209 (205, filler).
std::optional<std::uint8_t> ReadAlternativeFrequency(std::string_view value);

// The length limits of the texts.
inline constexpr std::size_t kPsLength = 8;
inline constexpr std::size_t kRadiotextLength = 64;

}  // namespace tarvix::rds
