/*
 * Encrypts and decrypts byte buffers with AES-256-GCM through OpenSSL's EVP calls, and supplies
 * the key type they take. Seal allocates one buffer and lets OpenSSL write straight into its
 * parts; Unseal finds the same parts again by offset. Both feed the cipher in the order GCM needs:
 * key and nonce, associated data, text, then tag. A failed step ends in an empty optional, and the
 * context is freed on each path by its smart pointer.
 */
#include "engine/prefs/Aead.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {
namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// EVP takes lengths as int, so a larger size would turn negative or be cut short by the casts
// below.
bool FitsInt(size_t n) {
    return n <= static_cast<size_t>(INT_MAX);
}

} // namespace

std::optional<SecretKey> SecretKey::Generate() {
    SecretKey key;
    // RAND_bytes reports success only with 1; otherwise the still zero-filled key must not leave
    // this function.
    if (RAND_bytes(key.bytes_.data(), static_cast<int>(key.bytes_.size())) != 1) return std::nullopt;
    return key;
}

SecretKey SecretKey::FromBytes(Span bytes) {
    SecretKey key;
    // The span's extent is fixed at kAeadKeySize, so the copy fills the array exactly and needs no
    // length check.
    std::copy(bytes.begin(), bytes.end(), key.bytes_.begin());
    return key;
}

SecretKey::~SecretKey() {
    // Copies are allowed, and each one wipes its own bytes when it goes.
    Wipe(bytes_);
}

void Wipe(std::span<unsigned char> bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::optional<Bytes> Seal(const SecretKey& key, std::span<const unsigned char> associated,
                          std::span<const unsigned char> plaintext) {
    if (!FitsInt(associated.size()) || !FitsInt(plaintext.size())) return std::nullopt;
    // For 5 bytes of plaintext this is 12 + 5 + 16 = 33 bytes, with the body at offset 12 and the
    // tag at 17.
    Bytes out(kAeadNonceSize + plaintext.size() + kAeadTagSize);
    unsigned char* nonce = out.data();
    unsigned char* body = nonce + kAeadNonceSize;
    if (RAND_bytes(nonce, static_cast<int>(kAeadNonceSize)) != 1) return std::nullopt;

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce) != 1)
        return std::nullopt;
    // A null output pointer marks the input as associated data: the tag covers it, but it isn't
    // stored in the result, so Unseal must be given the same bytes.
    if (!associated.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &written, associated.data(),
                                                 static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    // GCM adds no padding, so the ciphertext is exactly as long as the plaintext.
    if (!plaintext.empty() && EVP_EncryptUpdate(ctx.get(), body, &written, plaintext.data(),
                                                static_cast<int>(plaintext.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // Writes no further bytes in GCM but completes the tag, so it has to come before the tag is
    // fetched.
    if (EVP_EncryptFinal_ex(ctx.get(), body + plaintext.size(), &tail) != 1) return std::nullopt;
    unsigned char* tag = body + plaintext.size();
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kAeadTagSize), tag) != 1)
        return std::nullopt;
    return out;
}

std::optional<Bytes> Unseal(const SecretKey& key, std::span<const unsigned char> associated,
                            std::span<const unsigned char> sealed) {
    // Checked first so that the subtraction for bodySize cannot wrap. Exactly 28 bytes is valid
    // and yields an empty plaintext.
    if (sealed.size() < kAeadNonceSize + kAeadTagSize || !FitsInt(sealed.size()) ||
        !FitsInt(associated.size()))
        return std::nullopt;
    const unsigned char* nonce = sealed.data();
    const size_t bodySize = sealed.size() - kAeadNonceSize - kAeadTagSize;
    const unsigned char* body = nonce + kAeadNonceSize;
    // Copied out because the control call takes a non-const pointer, while the sealed bytes are
    // read-only.
    Bytes tag(body + bodySize, body + bodySize + kAeadTagSize);
    Bytes plain(bodySize);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce) != 1)
        return std::nullopt;
    if (!associated.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &written, associated.data(),
                                                 static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (bodySize > 0 &&
        EVP_DecryptUpdate(ctx.get(), plain.data(), &written, body, static_cast<int>(bodySize)) != 1) {
        Wipe(plain);
        return std::nullopt;
    }
    // The expected tag has to be set before the final step, which compares against it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kAeadTagSize), tag.data()) !=
        1) {
        Wipe(plain);
        return std::nullopt;
    }
    int tail = 0;
    // Only the final step checks the tag; what was decrypted before it must not be used on failure.
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + bodySize, &tail) != 1) {
        Wipe(plain);
        return std::nullopt;
    }
    return plain;
}

} // namespace engine
