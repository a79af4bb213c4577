#pragma once

#include "rdm/CanShowResult.h"
#include "rdm/CoinRules.h"
#include "rdm/RdmConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Random;
}

namespace RdmNS {

// Universal seconds since 1970; tests put their own clock in.
using RdmPopClock = std::function<int64_t()>;
int64_t RdmDeviceUtcSeconds();

// What the pop rules draw and time with: the engine's generator and a clock.
struct RdmPopEnvironment {
    engine::Random& random;
    RdmPopClock nowSeconds = RdmDeviceUtcSeconds;
};

// Decides, for one named cash event, whether it may pay now, and counts the decision.
class EventPopManager {
public:
    virtual ~EventPopManager() = default;
    virtual const std::string& GetEventName() const = 0;
    virtual CanShowResult CanShowAndCount(const std::string& currency, bool isFloat,
                                          const ValueLimit& valueLimit) = 0;
};

// The common run of a decision: the rule's own block, then the coin rule's value, then counting.
class BaseEventPopManager : public EventPopManager {
public:
    BaseEventPopManager(PopRule rule, std::unique_ptr<CoinRule> coin);

    const std::string& GetEventName() const override { return popRule.eventName; }
    CanShowResult CanShowAndCount(const std::string& currency, bool isFloat,
                                  const ValueLimit& valueLimit) override;

    // The manager a pop rule names ("event_with_rate", "event_with_interval",
    // "event_with_cooldown"), or none for any other name.
    static std::unique_ptr<BaseEventPopManager> Make(const PopRule& rule,
                                                     const RdmPopEnvironment& environment);

    PopRule popRule;
    std::unique_ptr<CoinRule> coinRule;

protected:
    // The reason the event is blocked, or none.
    virtual std::optional<std::string> Judge() = 0;
    virtual void Count(const CanShowResult& result) = 0;
};

// Lets `rate` percent of the events through.
class EventWithRate : public BaseEventPopManager {
public:
    EventWithRate(PopRule rule, std::unique_ptr<CoinRule> coin, engine::Random& random);
    int rate = 0;

protected:
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult&) override {}

private:
    engine::Random& random_;
};

// After a paying event, the next `interval` events are blocked.
class EventWithInterval : public BaseEventPopManager {
public:
    EventWithInterval(PopRule rule, std::unique_ptr<CoinRule> coin);
    int interval = 0;
    int coolDown = 0;

protected:
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult& result) override;
};

// After a paying event, events are blocked for `interval` seconds, the last second included.
class EventWithCoolDown : public BaseEventPopManager {
public:
    EventWithCoolDown(PopRule rule, std::unique_ptr<CoinRule> coin, RdmPopClock clock);
    int interval = 0;
    int64_t lastTs = 0;

protected:
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult& result) override;

private:
    RdmPopClock clock_;
    int64_t now_ = 0; // the moment the running decision was judged at
};

} // namespace RdmNS
