/*
 * Loads a DLL, looks up its entry points and frees it, all through one owned module handle. Load
 * makes the owner, a move hands the handle on and leaves null behind, and the destructor skips
 * null, so a moved-from object releases nothing. Pointers from Find are usable only while the
 * library stays loaded.
 */
#include <windows.h>

#include <utility>

#include "platform/DynamicLibrary.h"

namespace tarvix {

std::optional<DynamicLibrary> DynamicLibrary::Load(const std::string& fileName) {
    // The program's folder, then System32: neither the current folder nor PATH.
    HMODULE module =
        LoadLibraryExA(fileName.c_str(), nullptr,
                       LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return std::nullopt;
    return DynamicLibrary(reinterpret_cast<void*>(module));
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    // Without this check, a self-move would free the library and then keep its dead handle.
    if (this != &other) {
        if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

DynamicLibrary::Procedure DynamicLibrary::Find(const char* name) const {
    return reinterpret_cast<Procedure>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace tarvix
