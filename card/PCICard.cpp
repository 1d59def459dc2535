/*
 * Binds the card library's functions at run time and forwards each card operation to one of them.
 * The constructor either resolves all five pointers or throws, so a finished object has every
 * pointer set. The tuning, mode and RDS functions return nothing, so their callers learn nothing
 * of the outcome.
 */
#include "card/PCICard.h"

#include <memory>
#include <utility>

namespace tarvix {
namespace {

constexpr const char* kLibraryName = "tarvixapi.dll";
constexpr const char* kLibraryMissing =
    "Unable to load TARVIXAPI.DLL. Put this dll to the same folder where the program is located.";
constexpr const char* kWrongVersion = "Incorrect version of TARVIXAPI.DLL.";

template <typename Function>
Function As(DynamicLibrary::Procedure procedure) {
    // The cast checks nothing: the pointer type must match the library's function in arguments and
    // calling convention.
    return reinterpret_cast<Function>(procedure);
}

}  // namespace

TTarvixCard::TTarvixCard() {
    LoadApi();
}

TTarvixCard::~TTarvixCard() = default;

void TTarvixCard::LoadApi() {
    library_ = DynamicLibrary::Load(kLibraryName);
    if (!library_) throw CardFailure(kLibraryMissing);
    // Looked up one after the other; the first one missing ends the lookups. The library of a
    // wrong version stays loaded while its box is up.
    const auto resolve = [&](const char* name) {
        const DynamicLibrary::Procedure procedure = library_->Find(name);
        if (!procedure) {
            // Moving the library into the exception lets it outlive this half-built object, whose
            // members the throw destroys.
            throw CardFailure(kWrongVersion,
                              std::make_shared<const DynamicLibrary>(std::move(*library_)));
        }
        return procedure;
    };
    isTarvix2007_ = As<IsTarvix2007Fn>(resolve("IsTarvix2007"));
    setFrequency_ = As<SetFrequencyFn>(resolve("SetFrequency"));
    setMono_ = As<SetModeFn>(resolve("SetMono"));
    setStereo_ = As<SetModeFn>(resolve("SetStereo"));
    setRds_ = As<SetRdsFn>(resolve("SetRDS"));
}

bool TTarvixCard::IsCardPresent() {
    if (!isTarvix2007_) return false;
    // Only the low byte counts: a result of 0x100 means no card, 0x101 a card.
    return (static_cast<std::uint32_t>(isTarvix2007_()) & 0xFFu) != 0;
}

void TTarvixCard::Tune(std::uint32_t frequencyKHz, std::uint8_t level) {
    if (setFrequency_) setFrequency_(frequencyKHz, level);
}

void TTarvixCard::SwitchOff() {
    if (setFrequency_) setFrequency_(86000, 0);
}

void TTarvixCard::SelectMono() {
    if (setMono_) setMono_();
}

void TTarvixCard::SelectStereo() {
    if (setStereo_) setStereo_();
}

void TTarvixCard::PutRdsItem(const std::string& name, const std::string& value) {
    if (setRds_) setRds_(name.c_str(), value.c_str());
}

}  // namespace tarvix
