#pragma once

#include <optional>
#include <string>

namespace tarvix {

// A loaded shared library, unloaded when the object goes away.
class DynamicLibrary {
public:
    using Procedure = void (*)();

    // Loads the library by its bare file name, searching the program's own folder first and
    // then the system's library folders. The current working folder and search paths taken
    // from the environment are never searched, so a library planted there is never loaded.
    static std::optional<DynamicLibrary> Load(const std::string& fileName);

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // The entry point of exactly that name, without decoration; nullptr when it is missing.
    [[nodiscard]] Procedure Find(const char* name) const;

private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

}  // namespace tarvix
