/*
 * Checks the event bus: who hears a raise, in which order, and what happens when listeners change,
 * throw or raise again during delivery. The fixture points g_trace at its own vector, each
 * Listener writes what it hears there, and the tests compare the trace with the expected order.
 * Subscriptions live in the static EventManager and outlast a single raise, so tests take their
 * listeners off again before they end.
 */
#include "core/events/GameEvents.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tessal::GameCore;

namespace {

struct Ping {
    int value = 0;
};
struct Pong {};

// Set only between SetUp and TearDown. Listener writes through it without a null check, so events
// it hears must be raised inside a Bus test.
std::vector<std::string>* g_trace = nullptr;

// Records what it hears into the shared trace; optional actions run inside the delivery.
struct Listener : EventListener<Ping>, EventListener<Pong> {
    std::string name;
    std::function<void(Ping&)> onPing;
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnEvent(Ping e) override {
        g_trace->push_back(name + ":" + std::to_string(e.value));
        // Runs after the trace entry is written, so a delivery whose action throws or raises again
        // is already on record. The action gets this listener's own copy of the event.
        if (onPing) onPing(e);
    }
    void OnEvent(Pong) override { g_trace->push_back(name + ":pong"); }
};

class Bus : public ::testing::Test {
protected:
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
};

} // namespace

TEST_F(Bus, ARaiseNobodyHearsChangesNothing) {
    EventManager::TriggerEvent(Ping{1});
    EXPECT_TRUE(trace.empty());
}

TEST_F(Bus, DoubleSubscribeIsCalledOnceAndOrderIsSubscriptionOrder) {
    Listener a("A"), b("B");
    EventManager::AddListener<Ping>(&a);
    EventManager::AddListener<Ping>(&b);
    // Adding A again neither doubles its calls nor moves it behind B. One removal is then enough
    // to silence it.
    EventManager::AddListener<Ping>(&a);
    EventManager::TriggerEvent(Ping{7});
    EXPECT_EQ(trace, (std::vector<std::string>{"A:7", "B:7"}));
    EventManager::RemoveListener<Ping>(&a);
    trace.clear();
    EventManager::TriggerEvent(Ping{8});
    EXPECT_EQ(trace, std::vector<std::string>{"B:8"});
    EventManager::RemoveListener<Ping>(&b);
    EXPECT_FALSE(EventManager::SubscriptionExists<Ping>(&a));
    EXPECT_FALSE(EventManager::SubscriptionExists<Ping>(&b));
}

TEST_F(Bus, AListenerOfTwoTypesKeepsTheOtherAfterLeavingOne) {
    Listener a("A");
    EventRegister::StartEventListener<Ping>(&a);
    EventRegister::StartEventListener<Pong>(&a);
    // Subscriptions are kept per event type, so leaving Ping must not touch the one for Pong.
    EventRegister::StopEventListener<Ping>(&a);
    EventManager::TriggerEvent(Ping{1});
    EventManager::TriggerEvent(Pong{});
    EXPECT_EQ(trace, std::vector<std::string>{"A:pong"});
    EXPECT_TRUE(EventManager::SubscriptionExists<Pong>(&a));
    EventRegister::StopEventListener<Pong>(&a);
}

TEST_F(Bus, AThrowingListenerStopsTheWalkReachesTheRaiserAndLeavesTheBusWhole) {
    Listener a("A"), b("B");
    a.onPing = [](Ping&) { throw std::runtime_error("listener failed"); };
    EventManager::AddListener<Ping>(&a);
    EventManager::AddListener<Ping>(&b);
    EXPECT_THROW(EventManager::TriggerEvent(Ping{1}), std::runtime_error);
    // A is recorded before it throws, and B is not reached. The second raise then proves that both
    // are still subscribed and that delivery works again.
    EXPECT_EQ(trace, std::vector<std::string>{"A:1"});
    a.onPing = nullptr;
    trace.clear();
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(trace, (std::vector<std::string>{"A:2", "B:2"}));
    EventManager::RemoveListener<Ping>(&a);
    EventManager::RemoveListener<Ping>(&b);
}

TEST_F(Bus, RemovalsDuringDeliveryAreHonouredAndAdditionsWaitForTheNextRaise) {
    Listener a("A"), b("B"), c("C"), late("late");
    // The action changes the list while it is being walked. In the first raise B is skipped
    // although it was subscribed at the start, C is still reached, and the late listener hears
    // nothing until the second raise.
    a.onPing = [&](Ping&) {
        EventManager::RemoveListener<Ping>(&a); // itself
        EventManager::RemoveListener<Ping>(&b); // one not yet called
        EventManager::AddListener<Ping>(&late); // joins from the next raise
    };
    EventManager::AddListener<Ping>(&a);
    EventManager::AddListener<Ping>(&b);
    EventManager::AddListener<Ping>(&c);
    EventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(trace, (std::vector<std::string>{"A:1", "C:1"}));
    trace.clear();
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(trace, (std::vector<std::string>{"C:2", "late:2"}));
    EventManager::RemoveListener<Ping>(&c);
    EventManager::RemoveListener<Ping>(&late);
}

TEST_F(Bus, ANestedRaiseDeliversInsideTheOuterOne) {
    Listener a("A"), b("B");
    a.onPing = [](Ping& e) {
        // The check on the value ends the recursion: A answers 1 by raising 2, and does not raise
        // again when it hears 2.
        if (e.value == 1) EventManager::TriggerEvent(Ping{2});
    };
    EventManager::AddListener<Ping>(&a);
    EventManager::AddListener<Ping>(&b);
    EventManager::TriggerEvent(Ping{1});
    // The inner raise reaches both listeners before B gets the outer event, so B hears 2 before 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"A:1", "A:2", "B:2", "B:1"}));
    EventManager::RemoveListener<Ping>(&a);
    EventManager::RemoveListener<Ping>(&b);
}

TEST_F(Bus, EachListenerGetsItsOwnCopy) {
    Listener a("A"), b("B");
    a.onPing = [](Ping& e) { e.value = 99; };
    EventManager::AddListener<Ping>(&a);
    EventManager::AddListener<Ping>(&b);
    EventManager::TriggerEvent(Ping{5});
    // B still hears 5 after A has set its event to 99.
    EXPECT_EQ(trace, (std::vector<std::string>{"A:5", "B:5"}));
    EventManager::RemoveListener<Ping>(&a);
    EventManager::RemoveListener<Ping>(&b);
}

TEST_F(Bus, AListenerDestroyedWhileSubscribedLeavesNoDeadReference) {
    {
        // The block ends the listener's life without a RemoveListener call, so its destruction
        // alone must take it off the bus. The count of zero also relies on no other Ping listener
        // being subscribed at this point.
        Listener gone("gone");
        EventManager::AddListener<Ping>(&gone);
    }
    EXPECT_EQ(EventManager::ListenerCount<Ping>(), 0u);
    EventManager::TriggerEvent(Ping{1});
    EXPECT_TRUE(trace.empty());
}

// Adds the signed amount to its balance, so spending is a negative event: 100 with -30 gives 70.
struct CoinListener : EventListener<CointUpdateEvent> {
    int balance = 100;
    void OnEvent(CointUpdateEvent e) override { balance += e.amount; }
};

TEST_F(Bus, SharedRecordTriggerDeliversAndANegativeAmountLowersTheBalance) {
    CoinListener coins;
    EventManager::AddListener<CointUpdateEvent>(&coins);
    CointUpdateEvent::trigger(-30);
    EXPECT_EQ(coins.balance, 70);
    // The static record keeps the last amount after delivery has ended.
    EXPECT_EQ(CointUpdateEvent::e.amount, -30);
    EventManager::RemoveListener<CointUpdateEvent>(&coins);
}
