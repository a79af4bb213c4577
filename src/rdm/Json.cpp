#include "rdm/Json.h"

#include "rdm/RdmBase.h"

#include <cmath>
#include <fmt/format.h>

namespace RdmNS {
namespace {

void RdmWriteUnit(std::string& out, unsigned unit) {
    out += fmt::format("\\u{:04x}", unit);
}

// One code point from UTF-8 at `i` (advancing it), or U+FFFD for a byte that starts no valid
// sequence, so that a stray byte cannot make the text unreadable to the server.
unsigned RdmNextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    unsigned cp = 0;
    unsigned minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    i = j;
    return cp;
}

void RdmWriteString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned cp = RdmNextCodePoint(s, i);
        switch (cp) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (cp >= 32 && cp <= 126) {
                out += static_cast<char>(cp);
            } else if (cp < 0x10000) {
                RdmWriteUnit(out, cp);
            } else {
                RdmWriteUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
                RdmWriteUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
        }
    }
    out += '"';
}

void RdmWriteValue(std::string& out, const JsonValue& v) {
    switch (v.type()) {
    case JsonValue::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) out += ',';
            first = false;
            RdmWriteString(out, key);
            out += ':';
            RdmWriteValue(out, item);
        }
        out += '}';
        break;
    }
    case JsonValue::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ',';
            first = false;
            RdmWriteValue(out, item);
        }
        out += ']';
        break;
    }
    case JsonValue::value_t::string:
        RdmWriteString(out, v.get_ref<const std::string&>());
        break;
    case JsonValue::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    case JsonValue::value_t::number_integer:
        out += std::to_string(v.get<std::int64_t>());
        break;
    case JsonValue::value_t::number_unsigned:
        out += std::to_string(v.get<std::uint64_t>());
        break;
    case JsonValue::value_t::number_float: {
        const double d = v.get<double>();
        out += std::isfinite(d) ? RdmBase::DoubleToStirng(d) : "null";
        break;
    }
    default:
        out += "null";
        break;
    }
}

} // namespace

std::optional<JsonValue> Json::Deserialize(std::string_view text) {
    JsonValue value = JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Json::Serialize(const JsonValue& value) {
    std::string out;
    RdmWriteValue(out, value);
    return out;
}

} // namespace RdmNS
