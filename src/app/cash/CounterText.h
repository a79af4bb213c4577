#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvin {

// A whole number shortened for a counter: "1.23M" for 1,234,567 with "#,##0.##" (B, M and K from
// a thousand up, the fraction written with `pattern`); below a thousand the number as "#,##0".
std::string shortenCurrencyAmount(int64_t n, std::string_view pattern);

// A cash balance as its counter shows it: the prefix and the dollars with two decimals
// ("$999,999.99"), or from `threshold` up the prefix and the shortened whole dollars ("$1.5M").
std::string cashCounterText(double dollars, std::string_view prefix, int64_t threshold);

// Coins as their counter shows them: "999,999,999", or from `threshold` up "1.5B".
std::string coinCounterText(int64_t coins, int64_t threshold);

} // namespace Quorvin
