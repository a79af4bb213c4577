#pragma once

#include "engine/net/NetworkTimeQuery.h"
#include "meta/CurrentUser.h"
#include "meta/LifeSystemTask.h"
#include "meta/ProfileAssistant.h"
#include "meta/TrueTime.h"
#include "meta/UserUtils.h"
#include "platform/LocalNotifications.h"
#include "support/EngineFixture.h"

#include <map>
#include <memory>

namespace clock_test {

using namespace Quorvin;
using namespace std::chrono_literals;
using engine::DateTime;

// What a time query the test controls says; every query made shares the script of its test.
struct QueryScript {
    engine::TimeQuery::State state = engine::TimeQuery::State::Running;
    std::optional<engine::SntpAnswer> answer;
    int made = 0;
};

class ScriptedQuery : public engine::TimeQuery {
public:
    explicit ScriptedQuery(std::shared_ptr<QueryScript> script) : script_(std::move(script)) {}
    State Poll() const override { return script_->state; }
    std::optional<engine::SntpAnswer> Answer() const override { return script_->answer; }
    std::vector<std::string> Errors() const override { return {"scripted failure"}; }

private:
    std::shared_ptr<QueryScript> script_;
};

// Records the notifications the game schedules and cancels, by name.
class RecordedNotifications : public ILocalNotificationBackend {
public:
    std::map<std::string, LocalNotification, std::less<>> scheduled;
    std::vector<std::string> cancelled;
    void Schedule(const LocalNotification& n) override { scheduled[n.name] = n; }
    void Cancel(std::string_view name) override {
        cancelled.emplace_back(name);
        if (auto it = scheduled.find(name); it != scheduled.end()) scheduled.erase(it);
    }
};

// An engine with a trusted clock whose answer the test gives (Answer) and a monotonic clock the test
// moves (Pass); frames are fixed 1/60 s steps that move the monotonic clock by nothing unless told.
// Profile settings: five lives in five slots, 30 minutes a life.
class ClockTest : public testing_support::EngineTest {
protected:
    // 2026-03-01 12:00:00 UTC, a time the device clock has nothing to do with.
    const DateTime kServerTime = *DateTime::FromTicks(639'079'632'000'000'000);
    std::shared_ptr<QueryScript> script = std::make_shared<QueryScript>();
    std::chrono::steady_clock::time_point mono{std::chrono::hours(100)};
    std::shared_ptr<RecordedNotifications> notifications = std::make_shared<RecordedNotifications>();

    void SetUp() override {
        TrueTime::ResetState();
        TrueTime::ntpServers = {"127.0.0.1:9"};
        TrueTime::makeQuery = [s = script](std::vector<engine::HostPort>) {
            ++s->made;
            return std::make_unique<ScriptedQuery>(s);
        };
        TrueTime::monotonicClock = [this] { return mono; };
        LocalNotifications::Install(notifications);
        UserUtils::BindStore(&engine.prefs());
        UserUtils::deviceID = "device-1";
        ProfileAssistant::firstStartInventory = {{ItemID::life, 5}, {ItemID::lifeslot, 5}, {ItemID::spin, 1}};
        ProfileAssistant::refilling_time = 30;
    }
    void TearDown() override {
        CurrentUser::SetMain(nullptr);
        UserUtils::BindStore(nullptr);
        LocalNotifications::Install(nullptr);
        TrueTime::makeQuery = {};
        TrueTime::monotonicClock = {};
        TrueTime::ntpServers.clear();
        TrueTime::ResetState();
    }

    TrueTime& StartClock() { return engine.world().CreateObject("TrueTime").AddComponent<TrueTime>(); }
    // The server's answer arrives, stamped now on the monotonic clock; taken over in the next frame.
    void Answer(DateTime time) {
        script->answer = engine::SntpAnswer{time, mono};
        script->state = engine::TimeQuery::State::Succeeded;
    }
    void Pass(std::chrono::steady_clock::duration span) { mono += span; }
    // A clock that knows kServerTime (after one frame).
    void KnownClock() {
        StartClock();
        Answer(kServerTime);
        Frames(1);
    }
    DateTime Now() const { return *TrueTime::Now(); }

    // A current user with these lives and slots, holding nothing else yet.
    CurrentUser& UserWith(int lives, int slots) {
        auto user = std::make_unique<CurrentUser>("device-1");
        user->inventory[ItemID::life] = lives;
        user->inventory[ItemID::lifeslot] = slots;
        CurrentUser& ref = *user;
        CurrentUser::SetMain(std::move(user));
        return ref;
    }
    CurrentUser::LifeSystemTask& Lives() { return *CurrentUser::main()->lifeSystem; }
    int LifeCount() { return CurrentUser::main()->Get(ItemID::life); }
};

} // namespace clock_test
