#pragma once

// The cash-out screens over the real SDK and journal (CashWorld), with a scripted cash-out clock,
// the rows' videos answered by the test and the balances paid in by hand.

#include "CashTestKit.h"

#include "app/cash/ILvCashOut.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupInputEmail.h"
#include "app/cash/PopupOrderRequest.h"
#include "app/popups/Toast.h"
#include "cashout/CashOutClock.h"
#include "cashout/CashOutHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

#include <chrono>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace cash_testing {

// PayPal: a $5 item waiting for the default 100 videos and a $10 item waiting for 3; Amazon: one
// $5 item. The exchange pays $0.05 whatever the offer says.
inline const char* const kListConfig =
    R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[)"
    R"({"currency":"PayPal","is_float":"1","item_configs":[{"item_name":"paypal_5","value":"5","item_conditions":[]},)"
    R"({"item_name":"paypal_10","value":"10","item_conditions":[{"name":"show_ad_number","param":"3","op":">="}]}],)"
    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"direct","param":"100","event":"ExchangePP","coin_rule_name":"fixed_coin","coin_num":"0.05"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}},)"
    R"({"currency":"Amazon","is_float":"1","item_configs":[{"item_name":"amazon_5","value":"5","item_conditions":[]}],)"
    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"direct","param":"100","event":"ExchangeAM","coin_rule_name":"fixed_coin","coin_num":"0.05"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}}]}})";

class CashOutListWorld : public CashWorld {
public:
    using TimePoint = Quorvin::CashOutClock::TimePoint;
    TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};
    // Runs in step with `placements`: entry i of both belongs to the same request.
    std::vector<Video> rowVideos;
    std::vector<std::string> placements;

    CashOutListWorld() : CashWorld(kListConfig) {
        // The lambda reads `now` at each call, so a test moves the clock by assigning the field,
        // with no need to set it again.
        Quorvin::CashOutClock::set([this] { return now; });
        Quorvin::ILvCashOut::showRewardedVideo =
            [this](std::string_view placement, std::function<void()> success, std::function<void()> failed) {
                placements.emplace_back(placement);
                rowVideos.push_back({std::move(success), std::move(failed)});
            };
    }
    // The static hooks would outlive this object and two of them capture `this`, so they are
    // emptied here. `add24hCard` is not set by the constructor but is cleared too, so a test's own
    // hook does not reach the next test.
    ~CashOutListWorld() override {
        Quorvin::ILvCashOut::showRewardedVideo = nullptr;
        Quorvin::PopupCashOut::add24hCard = nullptr;
        Quorvin::CashOutClock::set(nullptr);
    }

    engine::PrefStore& Secure() { return engine->securePrefs(); }
    void Pay(const char* currency, double dollars) {
        RdmNS::CanShowResult result;
        result.currency = currency;
        result.canShow = true;
        result.value = dollars;
        EXPECT_TRUE(Quorvin::CashLedger::credit(result, "test_cash"));
    }
    // Moves the SDK's counter directly, without a request through `showRewardedVideo`, so
    // `placements` and `rowVideos` stay as they were.
    static void WatchVideos(int n) {
        for (int i = 0; i < n; ++i)
            RdmNS::RdmApi::IncShowAdNumber();
    }
    static int Counter() { return RdmNS::RdmApi::GetShowAdNumber(); }
    // Writes with the clock at `when`: the stores' setters write the clock's now.
    void At(TimePoint when, const std::function<void()>& write) {
        // With `now` at 12:00 and `when` at 11:00, the setter stamps 11:00 and the clock is back
        // at 12:00 before any list is opened.
        const TimePoint kept = now;
        now = when;
        write();
        now = kept;
    }

    Quorvin::PopupCashOut& OpenList(Quorvin::Currency currency) {
        Quorvin::PopupCashOut* list = Quorvin::openCashOutList(currency);
        EXPECT_NE(list, nullptr);
        Frames(2);
        return *list;
    }
    template <class T> T* Shown() {
        // This check comes first so that the cache is asked only for a popup that is up.
        if (!global->isAlreadyShown<T>()) return nullptr;
        return global->GOCache.at(Quorvin::PopupTypeName(typeid(T)))->template GetComponent<T>();
    }
    std::string ToastText() const {
        return global->toast && global->toast->gameObject().activeSelf() ? global->toast->textMessage->text()
                                                                         : "";
    }
    static std::string TextIn(engine::GameObject& root, std::string_view name) {
        // A missing element gives a text that names it, so the comparison fails readably instead
        // of on a null pointer.
        engine::GameObject* found = FindIn(root, name);
        auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "(missing " + std::string(name) + ")";
    }
    static float FillIn(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = FindIn(root, name);
        auto* image = found ? found->GetComponent<engine::ui::Image>() : nullptr;
        // Real fills run from 0 to 1, so -1 cannot pass for one.
        return image ? image->fillAmount() : -1;
    }
    static void Type(engine::GameObject& root, std::string_view field, std::string_view text) {
        engine::GameObject* found = FindIn(root, field);
        // A failed assert leaves only this helper; the calling test carries on.
        ASSERT_NE(found, nullptr) << field;
        found->GetComponent<engine::ui::InputField>()->SetText(text);
    }
};

} // namespace cash_testing
