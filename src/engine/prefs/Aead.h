#pragma once

#include "engine/prefs/Sqlite.h"

#include <array>
#include <optional>
#include <span>

namespace engine {

constexpr size_t kAeadKeySize = 32;   // AES-256
constexpr size_t kAeadNonceSize = 12; // the GCM standard nonce
constexpr size_t kAeadTagSize = 16;

// A 256-bit key that wipes itself when dropped.
class SecretKey {
public:
    using Span = std::span<const unsigned char, kAeadKeySize>;

    // From the system's random generator; nothing when it failed.
    static std::optional<SecretKey> Generate();
    static SecretKey FromBytes(Span bytes);

    SecretKey(const SecretKey&) = default;
    SecretKey& operator=(const SecretKey&) = default;
    ~SecretKey();

    Span Bytes() const { return bytes_; }

private:
    SecretKey() = default;
    std::array<unsigned char, kAeadKeySize> bytes_{};
};

// AES-256-GCM with a fresh random nonce. The result is nonce | ciphertext | tag; nothing when the
// random generator or the cipher failed.
std::optional<Bytes> Seal(const SecretKey& key, std::span<const unsigned char> associated,
                          std::span<const unsigned char> plaintext);

// The plaintext, or nothing when the sealed bytes are too short or fail authentication against the
// key and associated data.
std::optional<Bytes> Unseal(const SecretKey& key, std::span<const unsigned char> associated,
                            std::span<const unsigned char> sealed);

// Overwrites a buffer that held a secret in a way the compiler keeps.
void Wipe(std::span<unsigned char> bytes);

} // namespace engine
