#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace RdmNS {

// The SDK's JSON: objects keep the order their keys were read or inserted in, as the wire forms
// list their keys in a fixed order.
using JsonValue = nlohmann::ordered_json;

class Json {
public:
    // The value of a JSON text, or none when the text is not one JSON value (trailing text, bad
    // UTF-8 or a syntax error). Numbers without '.', 'e' or 'E' read as 64-bit integers.
    static std::optional<JsonValue> Deserialize(std::string_view text);

    // The text the reward server reads: no white space, integers plainly, doubles in their
    // shortest round-trip form ("5", "0.1", "1E+15"), the usual escapes for '"', '\\' and the
    // control characters that have one, and every other character outside 32..126 as "\u" and
    // four lowercase hex digits of its UTF-16 unit. A double that is not finite has no JSON form
    // and is written as null, so the text still parses.
    static std::string Serialize(const JsonValue& value);
};

} // namespace RdmNS
