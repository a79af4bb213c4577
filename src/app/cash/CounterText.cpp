/*
 * Formats cash and coin amounts for counters: in full below a threshold given by the caller,
 * shortened from it up.
 */
#include "app/cash/CounterText.h"

#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"

#include <cmath>

namespace Quorvin {

std::string shortenCurrencyAmount(int64_t n, std::string_view pattern) {
    struct Step {
        int64_t unit;
        const char* suffix;
    };
    // Largest unit first, since the first one that fits wins: 1,500,000 passes B and stops at M.
    // Negative amounts match none and are written in full.
    static constexpr Step kSteps[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    for (const Step& step : kSteps)
        if (n >= step.unit) {
            // Single precision, as the counters always wrote it.
            const float shortened = static_cast<float>(n) / static_cast<float>(step.unit);
            return engine::FormatNumber(shortened, pattern) + step.suffix;
        }
    return engine::FormatNumber(n, "#,##0");
}

std::string cashCounterText(double dollars, std::string_view prefix, int64_t threshold) {
    if (dollars < static_cast<double>(threshold))
        return engine::FormatComposite("{0}{1:#,##0.#0}", {prefix, dollars});
    // Cents are dropped before shortening, so a threshold below 1,000 shows whole dollars between
    // it and 1,000.
    const auto whole = static_cast<int64_t>(std::trunc(dollars));
    return engine::FormatComposite("{0}{1}", {prefix, shortenCurrencyAmount(whole, "#,##0.##")});
}

std::string coinCounterText(int64_t coins, int64_t threshold) {
    if (coins < threshold) return engine::FormatNumber(coins, "#,##0");
    return shortenCurrencyAmount(coins, "#,##0.##");
}

} // namespace Quorvin
