/*
 * Shortens an amount by dividing it by the largest step that fits it.
 */
#include "meta/CurrencyText.h"

#include "engine/text/NumberFormat.h"

namespace Quorvin {

std::string shortenCurrencyAmount(int64_t amount, std::string_view format) {
    struct Step {
        int64_t size;
        const char* suffix;
    };
    // Largest first, so 2,750,000 stops at "M" with 2.75 and never reaches "K". A negative amount
    // fits no step and is written whole.
    for (const Step step : {Step{1'000'000'000, "B"}, Step{1'000'000, "M"}, Step{1'000, "K"}})
        if (amount >= step.size)
            return engine::FormatNumber(static_cast<float>(static_cast<double>(amount) / step.size), format) +
                   step.suffix;
    return engine::FormatNumber(amount, "#,##0");
}

} // namespace Quorvin
