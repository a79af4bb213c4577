/*
 * Copies text byte by byte, replacing control characters with visible escapes and leaving other
 * UTF-8 bytes as they are.
 */
#include "engine/Escape.h"

#include <fmt/format.h>

namespace engine {

std::string EscapeControlCharacters(std::string_view text, EscapeQuotes quotes) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Without quote escaping a backslash passes unchanged, so a real newline and a typed \n
        // look the same in the result.
        if (quotes == EscapeQuotes::Yes && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080 to U+009F in UTF-8: some terminals take U+009B as the start of a command.
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace engine
