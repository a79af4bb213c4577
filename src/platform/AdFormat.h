#pragma once

#include <string_view>

// The three kinds of advert. The names are also the format texts analytics receives.
enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::Banner:
        return "Banner";
    }
    return "Unknown";
}
