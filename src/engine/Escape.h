#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class EscapeQuotes { No, Yes };

// The text on one line: control characters (C0, DEL and the C1 range) become \n, \r, \t or \xNN, so
// a name read from a file or a store can neither start a forged log line nor drive a terminal.
// With EscapeQuotes::Yes, '"' and '\' are escaped too, for text shown between quotes.
std::string EscapeControlCharacters(std::string_view text, EscapeQuotes quotes = EscapeQuotes::No);

} // namespace engine
