#pragma once

#include "meta/Currency.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorvin {

// One offer of the coin shop: what it costs (`price` is the button's text) and what it gives.
struct CoinPack {
    Currency currency = Currency::Ad;
    int64_t amount = 0;
    std::string_view price;
    std::string_view pid; // the store's product id; empty for the free pack
};

// The shop's packs in button order; the first is the free pack paid for with a rewarded advert.
inline constexpr std::array<CoinPack, 5> kCoinPacks{{
    {Currency::Ad, 50, "Free", ""},
    {Currency::IAP, 500000, "$0.99", "lotusgem.500k"},
    {Currency::IAP, 2750000, "$4.99", "lotusgem.2m5"},
    {Currency::IAP, 6000000, "$9.99", "lotusgem.5m"},
    {Currency::IAP, 13000000, "$19.99", "lotusgem.10m"},
}};

// The paid pack sold under `pid`; none for an unknown id or the free pack's empty one, so a
// purchase notice for another product credits nothing.
std::optional<CoinPack> findCoinPack(std::string_view pid);

} // namespace Quorvin
