#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "card/CardFailure.h"
#include "platform/CallingConvention.h"
#include "platform/DynamicLibrary.h"

namespace tarvix {

// The transmitter card, reached only through the maker's library tarvixapi.dll.
// One object per run: it loads the library when created and unloads it when destroyed.
// It keeps no copy of what it sent to the card.
class TTarvixCard {
public:
    // Loads the library and resolves its five entry points. Throws CardFailure with the
    // matching text when the library or an entry point is missing.
    TTarvixCard();
    TTarvixCard(const TTarvixCard&) = delete;
    TTarvixCard& operator=(const TTarvixCard&) = delete;
    virtual ~TTarvixCard();

    // True when the card answers: the low 8 bits of IsTarvix2007's result are not zero.
    bool IsCardPresent();
    // Tunes to `frequencyKHz` with `level`, which reaches the card widened with zeros.
    void Tune(std::uint32_t frequencyKHz, std::uint8_t level);
    // The card's switch-off: tuned to 86000 kHz with level 0.
    void SwitchOff();
    void SelectMono();
    void SelectStereo();
    // Hands one RDS item to the encoder: both texts as zero-terminated 8-bit strings,
    // unchanged, an empty text as a pointer to an empty string.
    void PutRdsItem(const std::string& name, const std::string& value);

private:
    using IsTarvix2007Fn = std::int32_t(TARVIX_STDCALL*)();
    using SetFrequencyFn = void(TARVIX_STDCALL*)(std::uint32_t, std::uint32_t);
    using SetModeFn = void(TARVIX_STDCALL*)();
    using SetRdsFn = void(TARVIX_STDCALL*)(const char*, const char*);

#if defined(_WIN32) && defined(__i386__)
    // The maker's 32-bit library removes its own arguments: pointers of any other convention
    // would leave them on the stack at every call.
    static_assert(std::is_same_v<IsTarvix2007Fn, std::int32_t(__stdcall*)()>);
    static_assert(std::is_same_v<SetFrequencyFn, void(__stdcall*)(std::uint32_t, std::uint32_t)>);
    static_assert(std::is_same_v<SetModeFn, void(__stdcall*)()>);
    static_assert(std::is_same_v<SetRdsFn, void(__stdcall*)(const char*, const char*)>);
#endif

    void LoadApi();

    std::optional<DynamicLibrary> library_;
    IsTarvix2007Fn isTarvix2007_ = nullptr;
    SetFrequencyFn setFrequency_ = nullptr;
    SetModeFn setMono_ = nullptr;
    SetModeFn setStereo_ = nullptr;
    SetRdsFn setRds_ = nullptr;
};

}  // namespace tarvix
