/*
 * Drives a listener that shows one of two objects according to a global flag, checking that it
 * reads the flag on waking, on a change event and on being enabled again.
 */
#include "cashout/RdmStatusListener.h"
#include "cashout/RdmHelper.h"
#include "support/EngineFixture.h"

using namespace Quorvin;
using Tessal::GameCore::EventManager;
using Tessal::GameCore::RdmStatusChangedEvent;

class RdmStatus : public testing_support::EngineTest {
protected:
    // The flag is static and would carry over into the next test.
    void TearDown() override { RdmHelper::isRdmEnabled = false; }
};

TEST_F(RdmStatus, ShowsTheCashOutObjectOnlyWhileEnabledAndFollowsEveryChange) {
    auto& cash = engine.world().CreateObject("cash");
    auto& plain = engine.world().CreateObject("plain");
    auto& host = engine.world().CreateObject("host");
    // Kept inactive so that waking, which reads the flag, waits until both references are set.
    host.SetActive(false);
    auto& listener = host.AddComponent<RdmStatusListener>();
    listener.checkOnAwake = true;
    listener.gojRdm = cash.Self();
    listener.gojNonRdm = plain.Self();
    host.SetActive(true);
    EXPECT_FALSE(cash.activeSelf());
    EXPECT_TRUE(plain.activeSelf());

    RdmHelper::isRdmEnabled = true;
    EventManager::TriggerEvent(RdmStatusChangedEvent{});
    EXPECT_TRUE(cash.activeSelf());
    EXPECT_FALSE(plain.activeSelf());

    // A disabled listener hears nothing; an unset object is skipped.
    listener.SetEnabled(false);
    RdmHelper::isRdmEnabled = false;
    EventManager::TriggerEvent(RdmStatusChangedEvent{});
    EXPECT_TRUE(cash.activeSelf());
    listener.gojNonRdm.Reset();
    listener.SetEnabled(true);
    // Enabling alone catches up with the flag that changed meanwhile; no event is sent.
    EXPECT_FALSE(cash.activeSelf());
}
