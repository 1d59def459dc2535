// The emulated registry driven by arbitrary sequences of operations on a few keys and names,
// checked against a plain model of what the registry must hold: key and value names without
// regard to case, every level of a created key present, reads returning exactly what was
// written, deletes reporting whether the value was there, read-only keys taking no writes.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "fuzz/FuzzCheck.h"
#include "platform/Registry.h"

namespace {

using tarvix::RegistryKey;
using tarvix::RegistryType;
using tarvix::fuzz::Require;

// The same keys and names spelt in several ways, so that case and slashes are exercised.
constexpr std::array<const char*, 8> kKeyPaths{"",
                                               "\\",
                                               "Software",
                                               "software\\ORVANE",
                                               "\\Software\\Orvane\\TARVIX ULTRA\\v2.0\\",
                                               "Software\\Orvane\\tarvix ultra\\V2.0",
                                               "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                               "Software\\Orvane"};
// Freq and FREQ must reach one stored value, as must PS00 and ps00, so a write under one spelling
// is read, replaced or deleted under the other.
constexpr std::array<const char*, 7> kValueNames{
    "Freq", "FREQ", "PS00", "ps00", "", "TARVIX ULTRA 3.0", "Color"};
// Used for writes through SetValue. The number must come back unchanged whatever it is, 0 and
// 0xFFFFFFFF included.
constexpr std::array<std::uint32_t, 7> kTypes{1, 2, 3, 4, 0, 7, 0xFFFFFFFF};

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

struct StoredValue {
    std::uint32_t type;
    // The bytes as they must be read back, including the closing zero byte when SetString wrote
    // them.
    std::string data;
};

// What the registry must hold, keyed by case-folded names.
struct Model {
    std::set<std::string> keys;
    // Keyed by key path, then value name, both folded. An entry is added only after its key was
    // opened, so each key named here exists in the hive too.
    std::map<std::pair<std::string, std::string>, StoredValue> values;

    // Every lookup and write in the model goes through this form, so paths that differ only in
    // case or in what TrimKeyPath removes are one key.
    static std::string KeyOf(std::string_view path) { return Folded(tarvix::TrimKeyPath(path)); }
    void CreateKey(std::string_view path) {
        const std::string key = KeyOf(path);
        // Creating any key brings the root into being. Before the first create the model has no
        // keys at all, so even opening the root is expected to fail.
        keys.insert("");  // the root
        // Adds each parent by cutting the path at every backslash: software\orvane\x gives
        // software, then software\orvane. The full path has no backslash after it and is added
        // after the loop.
        for (std::size_t end = key.find('\\'); end != std::string::npos;
             end = key.find('\\', end + 1)) {
            keys.insert(key.substr(0, end));
        }
        keys.insert(key);
    }
    bool HasKey(std::string_view path) const { return keys.count(KeyOf(path)) != 0; }
    // Null when the value was never written or has been deleted. The pointer leads into the map,
    // so it must not be used after that entry is erased.
    const StoredValue* Find(std::string_view path, std::string_view name) const {
        const auto found = values.find({KeyOf(path), Folded(name)});
        return found == values.end() ? nullptr : &found->second;
    }
};

std::filesystem::path g_hive;

}  // namespace

// libFuzzer calls this once before the first input, so the folder and the environment variable are
// in place for every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A hive in memory where the system offers it: every write is synced, which costs
    // nothing there.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string folder = (base / "tarvix-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so folder must be writable and holds
    // the real name only after this call.
    Require(mkdtemp(folder.data()) != nullptr, "a private folder for the hive");
    g_hive = std::filesystem::path(folder) / "hive.sqlite";
    setenv("TARVIX_REGISTRY", g_hive.c_str(), 1);
    // atexit takes a plain function, so the lambda cannot capture anything and reads the path from
    // g_hive. Removing the parent folder also takes whatever else was written beside the hive.
    std::atexit([] { std::filesystem::remove_all(g_hive.parent_path()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts without a hive file, to match the empty model; otherwise keys left by the
    // previous input would open unexpectedly. A file that is not there is no error.
    std::filesystem::remove(g_hive);
    Model model;
    FuzzedDataProvider input(data, size);
    // Each turn draws at least one byte for the path, so the loop ends. If the bytes run out
    // within a turn, the remaining draws give their lowest value: with only one byte left, the
    // name is Freq and the operation is 0, a create.
    while (input.remaining_bytes() > 0) {
        const char* path =
            kKeyPaths[input.ConsumeIntegralInRange<std::size_t>(0, kKeyPaths.size() - 1)];
        const char* name =
            kValueNames[input.ConsumeIntegralInRange<std::size_t>(0, kValueNames.size() - 1)];
        // Writing and deleting have two numbers each, so they are drawn more often than creating,
        // opening or reading.
        switch (input.ConsumeIntegralInRange(0, 6)) {
            case 0: {
                Require(RegistryKey::Create(path).has_value(), "a writable hive creates keys");
                model.CreateKey(path);
                break;
            }
            case 1: {
                const auto access = input.ConsumeBool() ? RegistryKey::Access::ReadWrite
                                                        : RegistryKey::Access::Read;
                // The access asked for must make no difference: a missing key opens neither for
                // reading nor for writing.
                Require(RegistryKey::Open(path, access).has_value() == model.HasKey(path),
                        "a key opens exactly when it exists");
                break;
            }
            case 2:
            case 3: {
                const bool asString = input.ConsumeBool();
                // SetString takes no type, so the model expects 1 for it, and no input is spent on
                // choosing one.
                const std::uint32_t type =
                    asString
                        ? 1
                        : kTypes[input.ConsumeIntegralInRange<std::size_t>(0, kTypes.size() - 1)];
                // At most 64 bytes of any value, zero bytes included, so the length must be stored
                // and not found by looking for an end.
                const std::string text = input.ConsumeRandomLengthString(64);
                const bool readOnly = input.ConsumeBool();
                auto key = RegistryKey::Open(
                    path, readOnly ? RegistryKey::Access::Read : RegistryKey::Access::ReadWrite);
                // A missing key gives nothing to check here; case 1 tests whether opening agrees
                // with the model.
                if (!key) break;
                const bool written =
                    asString ? key->SetString(name, text)
                             : key->SetValue(name, static_cast<RegistryType>(type), text);
                // A refused write must also leave the model alone, so that later reads still
                // expect the old value.
                Require(written == !readOnly, "writes succeed exactly on keys opened for writing");
                if (written) {
                    // SetString stores a closing zero byte, so the text abc is expected as 4
                    // bytes, while SetValue data is expected as given. Assigning replaces both
                    // type and data of a value written earlier under any spelling.
                    model.values[{Model::KeyOf(path), Folded(name)}] =
                        StoredValue{type, asString ? text + '\0' : text};
                }
                break;
            }
            case 4: {
                const auto key = RegistryKey::Open(path, RegistryKey::Access::Read);
                if (!key) break;
                const StoredValue* expected = model.Find(path, name);
                // The value is asked for in two ways, and both must agree with the model on
                // whether it exists.
                const auto info = key->QueryValue(name);
                const auto stored = key->ReadValue(name);
                Require(info.has_value() == (expected != nullptr),
                        "a value is found exactly when written");
                Require(stored.has_value() == (expected != nullptr),
                        "a value reads exactly when written");
                // Past this point the two checks above guarantee that info and stored hold
                // something, so they can be dereferenced.
                if (!expected) break;
                Require(static_cast<std::uint32_t>(info->type) == expected->type,
                        "type as written");
                Require(info->size == expected->data.size(), "size as written");
                Require(*stored == expected->data, "data as written, byte for byte");
                break;
            }
            case 5:
            case 6: {
                auto key = RegistryKey::Open(path, RegistryKey::Access::ReadWrite);
                if (!key) break;
                // The model erases first, and its count of 0 or 1 is the answer DeleteValue must
                // give. Deleting a value that is not there is thus tested as well.
                const bool wasThere = model.values.erase({Model::KeyOf(path), Folded(name)}) != 0;
                Require(key->DeleteValue(name) == wasThere, "delete reports whether it was there");
                Require(!key->QueryValue(name), "a deleted value is gone");
                break;
            }
        }
    }
    // Everything the model holds is in the hive, as written.
    for (const auto& [where, expected] : model.values) {
        // The model's path is folded and trimmed, so the key must open under this spelling however
        // it was written when created.
        const auto key = RegistryKey::Open(where.first, RegistryKey::Access::Read);
        Require(key.has_value(), "a key with values exists");
        // Reading all values again at the end shows whether a later operation on another key or
        // name damaged one that case 4 did not happen to read.
        const auto stored = key->ReadValue(where.second);
        Require(stored && *stored == expected.data, "every value survives the sequence");
    }
    return 0;
}
