/*
 * Lets the prefs tests build either kind of store in a folder and reach its files as raw bytes.
 * OpenStore and DatabaseFile derive the path from the same kind and folder, so a test can open a
 * store's database directly without asking the store.
 */
#pragma once

#include "engine/prefs/PlainPrefStore.h"
#include "engine/prefs/PrefStores.h"
#include "engine/prefs/SecurePrefStore.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace prefs_test {

namespace fs = std::filesystem;

// Each prefs test works in its own fresh folder.
class TempDir : public testing_support::TempDir {
public:
    TempDir() : testing_support::TempDir("tessal-prefs") {}
};

enum class StoreKind { Plain, Secure };

inline std::string KindName(StoreKind kind) {
    return kind == StoreKind::Plain ? "Plain" : "Secure";
}

inline fs::path DatabaseFile(StoreKind kind, const fs::path& dir) {
    return dir / (kind == StoreKind::Plain ? engine::kPlainPrefsFileName : engine::kSecurePrefsFileName);
}

// The secure store's key file sits in the same folder as its database, so opening the folder again
// finds the key that sealed the earlier values.
inline std::unique_ptr<engine::SqlitePrefStore> OpenStore(StoreKind kind, const fs::path& dir) {
    if (kind == StoreKind::Plain) return std::make_unique<engine::PlainPrefStore>(DatabaseFile(kind, dir));
    return std::make_unique<engine::SecurePrefStore>(DatabaseFile(kind, dir),
                                                     dir / engine::kSecureKeyFileName);
}

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, just
// like an empty file.
inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The bytes arrive complete before the file is truncated, so a caller may
// pass ReadFile of the same path with more appended.
inline void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in dir whose name starts with prefix (to find what was moved aside).
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    // Directory order is unspecified, so callers must not rely on the order of the result.
    return found;
}

} // namespace prefs_test
