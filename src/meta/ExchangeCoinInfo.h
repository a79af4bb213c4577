#pragma once

#include "meta/Currency.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Quorvin {

// One coin-for-cash offer: `fromCoinAmount` coins become `toCashAmount` of `currency`, paid
// through the cash event `rdmEventName`.
struct ExchangeCoinInfo {
    Currency currency = Currency::PayPal;
    int64_t fromCoinAmount = 0;
    float toCashAmount = 0.0f;
    std::string_view rdmEventName;
};

// The exchange popup's offers, in the order it lists them.
inline constexpr std::array<ExchangeCoinInfo, 2> listExchangeCoin{{
    {Currency::PayPal, 100000000, 10.0f, "ExchangePP"},
    {Currency::Amazon, 100000000, 10.0f, "ExchangeAM"},
}};

} // namespace Quorvin
