#pragma once

#include "rdm/RdmSharedKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace RdmNS {

// The SDK's small utilities: the wire codec and the invariant number texts of its ledger and JSON.
class RdmBase {
public:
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
