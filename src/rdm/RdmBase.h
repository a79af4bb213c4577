#pragma once

#include "rdm/RdmSharedKey.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Behaviour;
}

namespace RdmNS {

// What a request hands back: the answer's text, or a code (the HTTP status, 0 when no answer came)
// and what went wrong.
using SuccessDelegate = std::function<void(std::string result)>;
using FailDelegate = std::function<void(long code, std::string errorMsg)>;

// The SDK's small utilities: the wire codec and the invariant number texts of its ledger and JSON.
class RdmBase {
public:
    static constexpr int kPostTimeoutSeconds = 15;
    static constexpr int kGetTimeoutSeconds = 5;

    // POSTs the JSON text, encrypted under the key and sent as Base64 text, from a routine of the
    // behaviour; `success` gets the decrypted answer. A failed request, an answer that is not 2xx
    // and a 2xx answer that does not decode under the key all go to `fail`. Nothing is called
    // once the behaviour is gone.
    static void HttpPostJson(engine::Behaviour& behaviour, std::string url, std::string jsonBody,
                             const RdmSharedKey& aesSecret, SuccessDelegate success, FailDelegate fail);
    // A plain GET; `success` gets the answer's text as it came.
    static void HttpGET(engine::Behaviour& behaviour, std::string url, SuccessDelegate success,
                        FailDelegate fail);

    // The file `filename` in `folder` (the data folder) replaced whole: a reader sees the old
    // text or the new, never a mix. False, and logged, when it cannot be written.
    static bool SaveFile(const std::filesystem::path& folder, std::string_view filename,
                         std::string_view data);
    // The file's text, or none when it is missing or cannot be read (that is logged).
    static std::optional<std::string> LoadFile(const std::filesystem::path& folder,
                                               std::string_view filename);

    // The request body: the text's bytes under AES-128-ECB with PKCS#7 padding, as Base64.
    static std::string AesEncryptorBase64(std::string_view text, const RdmSharedKey& key);
    // The answer body back to text, or none when it is not Base64, not a whole number of blocks,
    // or its padding is wrong (a wrong key shows as wrong padding almost always).
    static std::optional<std::string> AesDecryptorBase64(std::string_view base64, const RdmSharedKey& key);

    static std::string Base64Encode(std::string_view bytes);
    // Strict Base64 (the standard alphabet with its padding); white space is skipped, as the
    // server's frameworks may wrap or end their text with a line break.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // The shortest text that reads back as the same double ("G" and "R" forms are one since the
    // shortest round trip became the default): "0.1", "5", "1E+15", "1.5E-05", "-0".
    static std::string DoubleToStirng(double value);
    // The same for a float: the shortest text that reads back as the same float.
    static std::string FloatToStirng(float value);
    // An invariant decimal: white space around it, a sign, thousands separators ',' in the whole
    // part, a '.' fraction and an exponent. None for anything else, or past the double range.
    static std::optional<double> ParseDouble(std::string_view text);

    static std::string GetSystem() { return "android"; }

    // One line of the SDK's log: "rdm:" and the text, written only while the ad kit's debug switch
    // is on. Nothing secret is ever passed here (the shared key never is).
    static void Log(std::string_view text);
    // An invariant whole number in the int range: white space around it and a sign.
    static std::optional<int> ParseInt(std::string_view text);
};

} // namespace RdmNS
