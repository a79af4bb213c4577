#pragma once

#include "meta/Currency.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quorvin {

// How a cash claim of a reward feature ended: the cash was credited, the player turned it down, or
// it could not be paid. Only a paid claim uses the reward up.
enum class CashOutcome { Paid = 0, Declined = 1, Failed = 2 };

// Hands a named cash event to the cash collection flow (the reward card's) and reports its outcome
// once. Tests put a scripted flow in `cashCollector`.
using CashCollector =
    std::function<void(Currency, const std::string& eventName, std::function<void(CashOutcome)>)>;
inline CashCollector cashCollector;

void collectCash(Currency currency, std::string_view eventName, std::function<void(CashOutcome)> done);

} // namespace Quorvin
