#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/ProgramPath.h"

namespace tarvix {
namespace {

// The system's library folders, fixed here rather than taken from LD_LIBRARY_PATH.
constexpr std::array kSystemFolders = {
    "/usr/local/lib",
    "/usr/lib/x86_64-linux-gnu",
    "/usr/lib/i386-linux-gnu",
    "/usr/lib/aarch64-linux-gnu",
    "/usr/lib",
    "/lib",
};

}  // namespace

std::optional<DynamicLibrary> DynamicLibrary::Load(const std::string& fileName) {
    std::vector<std::filesystem::path> folders{ProgramPath().parent_path()};
    folders.insert(folders.end(), kSystemFolders.begin(), kSystemFolders.end());
    for (const auto& folder : folders) {
        const auto candidate = folder / fileName;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(candidate, ignored)) continue;
        // An absolute path, so that the loader does no search of its own.
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return DynamicLibrary(handle);
        }
        return std::nullopt;  // found but failed to load, as the Windows loader reports it
    }
    return std::nullopt;
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

DynamicLibrary::Procedure DynamicLibrary::Find(const char* name) const {
    return reinterpret_cast<Procedure>(dlsym(handle_, name));
}

}  // namespace tarvix
