#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvin {

// Amounts shortened for small labels: 1,000 and up as "{0}K", millions "{0}M", billions "{0}B", the
// shortened figure written with `format`; below 1,000 the whole amount as "#,##0".
std::string shortenCurrencyAmount(int64_t amount, std::string_view format);

} // namespace Quorvin
