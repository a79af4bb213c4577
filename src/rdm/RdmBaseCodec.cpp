/*
 * Turns text into the wire form and back: AES first and Base64 second on the way out, the reverse
 * on the way in. One cipher routine serves both directions, switched by a flag. Bad incoming text
 * gives none, while a failed encryption throws.
 */
#include "rdm/RdmBase.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace RdmNS {
namespace {

// Lets the unique_ptr free the context on each return path, early failures included.
struct RdmCipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using RdmCipher = std::unique_ptr<EVP_CIPHER_CTX, RdmCipherFree>;

constexpr int kRdmBlock = 16;

// Handles the whole input in one pass with OpenSSL's default padding. Encryption fills up to the
// next whole block: 5 bytes give 16, and 16 bytes give 32.
std::optional<std::string> RdmRunCipher(std::string_view input, const RdmSharedKey& key, bool encrypt) {
    RdmCipher ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.Bytes().data(), nullptr,
                                  encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // The spare block holds the padding when the input already ends on a block boundary.
    std::string out(input.size() + kRdmBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    // Empty text skips the update, yet encrypting it still gives one block, which the final step
    // writes.
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // On decryption this step checks and strips the padding, so a wrong key usually fails here.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

bool RdmIsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string RdmBase::Base64Encode(std::string_view bytes) {
    // The extra byte is for the zero that EVP_EncodeBlock writes after the text; the resize cuts
    // it off. 5 bytes need 8 characters, so 9 are reserved.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> RdmBase::Base64Decode(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed.push_back(c);
    if (packed.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Counts two '=' at most. A third one, or one in the middle, is then refused by the letter
    // check.
    while (padding < 2 && padding < packed.size() && packed[packed.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i + padding < packed.size(); ++i)
        if (!RdmIsBase64Letter(packed[i])) return std::nullopt;
    // Four characters make three bytes: 8 characters ending in one '=' decode to 6 bytes, and the
    // final resize leaves 5.
    std::string out(packed.size() / 4 * 3, '\0');
    if (packed.empty()) return out;
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(packed.data()),
                                  static_cast<int>(packed.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string RdmBase::AesEncryptorBase64(std::string_view text, const RdmSharedKey& key) {
    auto cipher = RdmRunCipher(text, key, true);
    // Encrypting with a valid key cannot fail short of OpenSSL running out of memory.
    if (!cipher) throw std::runtime_error("AES-128 encryption failed");
    return Base64Encode(*cipher);
}

std::optional<std::string> RdmBase::AesDecryptorBase64(std::string_view base64, const RdmSharedKey& key) {
    auto cipher = Base64Decode(base64);
    // Padded cipher text has at least one block, so an empty body cannot be an encrypted answer.
    if (!cipher || cipher->empty() || cipher->size() % kRdmBlock != 0) return std::nullopt;
    return RdmRunCipher(*cipher, key, false);
}

} // namespace RdmNS
