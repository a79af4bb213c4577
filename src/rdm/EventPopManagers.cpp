#include "rdm/EventPopManagers.h"

#include "engine/DateTime.h"
#include "engine/Random.h"
#include "rdm/RdmBase.h"

#include <cmath>
#include <fmt/format.h>

namespace RdmNS {
namespace {

// The configuration refuses these rules when their number cannot be read.
int RdmRuleNumber(const PopRule& rule) {
    return RdmBase::ParseInt(rule.param).value_or(0);
}

} // namespace

int64_t RdmDeviceUtcSeconds() {
    return engine::DateTime::UtcNow().UnixMilliseconds() / 1000;
}

BaseEventPopManager::BaseEventPopManager(PopRule rule, std::unique_ptr<CoinRule> coin)
    : popRule(std::move(rule)), coinRule(std::move(coin)) {}

CanShowResult BaseEventPopManager::CanShowAndCount(const std::string& currency, bool isFloat,
                                                   const ValueLimit& valueLimit) {
    CanShowResult result;
    if (auto block = Judge()) {
        result = CanShowResult::Fail(std::move(*block));
    } else {
        const CoinRuleType type = coinRule->GetCoinRuleType();
        const double value = coinRule->GetValue(valueLimit);
        if (value > 0) {
            result.currency = currency;
            result.isFloat = isFloat;
            result.canShow = true;
            result.pickCondition = popRule.pickCondition;
            result.coinRuleType = type;
            // Whole dollars only: a positive draw below 1 still pays, as 0.
            result.value = isFloat ? value : std::floor(value);
        } else {
            result = CanShowResult::Fail("block by value " + RdmBase::DoubleToStirng(value));
        }
    }
    Count(result);
    return result;
}

std::unique_ptr<BaseEventPopManager> BaseEventPopManager::Make(const PopRule& rule,
                                                               const RdmPopEnvironment& environment) {
    auto coin = CoinRule::Make(rule, environment.random);
    if (rule.name == "event_with_rate")
        return std::make_unique<EventWithRate>(rule, std::move(coin), environment.random);
    if (rule.name == "event_with_interval") return std::make_unique<EventWithInterval>(rule, std::move(coin));
    if (rule.name == "event_with_cooldown")
        return std::make_unique<EventWithCoolDown>(rule, std::move(coin), environment.nowSeconds);
    return nullptr;
}

EventWithRate::EventWithRate(PopRule rule, std::unique_ptr<CoinRule> coin, engine::Random& random)
    : BaseEventPopManager(std::move(rule), std::move(coin)), rate(RdmRuleNumber(popRule)), random_(random) {}

std::optional<std::string> EventWithRate::Judge() {
    const int r = random_.Range(0, 100);
    if (rate <= r) return fmt::format("block by rate {} {}", r, rate);
    return std::nullopt;
}

EventWithInterval::EventWithInterval(PopRule rule, std::unique_ptr<CoinRule> coin)
    : BaseEventPopManager(std::move(rule), std::move(coin)), interval(RdmRuleNumber(popRule)) {}

std::optional<std::string> EventWithInterval::Judge() {
    if (coolDown != 0) return fmt::format("block by interval {}", coolDown);
    return std::nullopt;
}

void EventWithInterval::Count(const CanShowResult& result) {
    if (result.canShow) coolDown = interval;
    // Stops at 0: a failure while nothing is being waited out (a value too small) must not
    // leave a count below 0 that would block every later event.
    else if (coolDown > 0)
        --coolDown;
    else
        coolDown = 0;
}

EventWithCoolDown::EventWithCoolDown(PopRule rule, std::unique_ptr<CoinRule> coin, RdmPopClock clock)
    : BaseEventPopManager(std::move(rule), std::move(coin)), interval(RdmRuleNumber(popRule)),
      clock_(clock ? std::move(clock) : RdmPopClock(RdmDeviceUtcSeconds)) {}

std::optional<std::string> EventWithCoolDown::Judge() {
    now_ = clock_();
    if (now_ <= lastTs + interval) return fmt::format("block by time {} {} {}", lastTs, interval, now_);
    return std::nullopt;
}

void EventWithCoolDown::Count(const CanShowResult& result) {
    if (result.canShow) lastTs = now_;
}

} // namespace RdmNS
