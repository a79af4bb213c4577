#pragma once

#include "../cash/CashTestKit.h"

#include "app/god/MissionTasks.h"
#include "app/popups/CanvasLocal.h"
#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

namespace gift_testing {

// The gifts' cash events: both boxes' events are video cards ("ad"), so a plain collect card
// shows that the first gift was forced direct; the flying gift's event pays at once.
inline const char* const kGiftConfig =
    R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[)"
    R"({"currency":"PayPal","is_float":"1","item_configs":[],"pop_rules":[)"
    R"({"name":"event_with_rate","pick_condition":"ad","param":"100","event":"GiftPP","coin_rule_name":"fixed_coin","coin_num":"0.05"},)"
    R"({"name":"event_with_rate","pick_condition":"direct","param":"100","event":"FlyPP","coin_rule_name":"fixed_coin","coin_num":"0.07"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}},)"
    R"({"currency":"Amazon","is_float":"1","item_configs":[],"pop_rules":[)"
    R"({"name":"event_with_rate","pick_condition":"ad","param":"100","event":"GiftAM","coin_rule_name":"fixed_coin","coin_num":"0.03"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}}]}})";

// The cash world with the gifts' configuration, a level canvas of the screen's own and the
// mission's counter writing into `missions`.
class GiftWorld : public cash_testing::CashWorld {
protected:
    std::vector<std::pair<Quorvin::MissionType, int>> missions;
    engine::ui::Canvas* levelCanvas = nullptr;

    GiftWorld() : CashWorld(kGiftConfig) {
        Quorvin::MissionTasks::install(
            [this](Quorvin::MissionType t, int n) { missions.emplace_back(t, n); });
        levelCanvas = &engine::ui::CreateCanvas(engine->world(), "LevelCanvas", 100);
        levelCanvas->gameObject().AddComponent<Quorvin::CanvasLocal>().canvas =
            levelCanvas->Self<engine::ui::Canvas>();
    }
    ~GiftWorld() override { Quorvin::MissionTasks::install(nullptr); }

    int OpenedChests() const {
        int n = 0;
        for (const auto& [type, amount] : missions)
            if (type == Quorvin::MissionType::OpenChest) n += amount;
        return n;
    }
    static double Amazon() { return RdmNS::RdmApi::GetCash("Amazon"); }
};

} // namespace gift_testing
