#pragma once

#include "engine/prefs/Aead.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct KeyFileRead {
    enum class Status {
        Loaded,     // key holds the key
        Missing,    // no file
        Broken,     // a file that cannot be a key (wrong size, not a plain file)
        Unreadable, // a file that could not be read; it may still hold the right key
    };
    Status status = Status::Missing;
    std::optional<SecretKey> key;
    std::string reason; // for the log when not Loaded
};

// Reads the per-install key. A key file that others may read is narrowed to owner-only on the way.
KeyFileRead ReadKeyFile(const std::filesystem::path& file);

// Creates the key file with mode 0600: written and synced under a temporary name, then linked into
// place, so the file is never seen half-written and an existing key is never overwritten.
// Returns false and logs on failure.
bool CreateKeyFile(const std::filesystem::path& file, const SecretKey& key);

} // namespace engine
