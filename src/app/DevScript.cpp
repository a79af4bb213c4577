/*
 * Turns a comma-separated text into developer steps and plays them against the running game.
 * ParseDevScript checks the whole text before anything runs, so one bad step rejects the list.
 * Create hands the steps to a component whose Start launches the Play routine; Play waits until
 * the game is ready, then passes the steps in order to Do. Do acts through the popups, the cash
 * ledger or the order code and only logs a step that cannot be done, so the steps after it still
 * get their turn.
 */
#include "app/DevScript.h"

#include "app/InitScript.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ILvShopCoin.h"
#include "app/popups/PopupShopCoin.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutOrders.h"
#include "cashout/RdmHelper.h"
#include "core/level/LevelAssistant.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "rdm/RdmApi.h"

#include <charconv>
#include <fmt/format.h>

namespace Quorvin {

// Empty words are not skipped: an empty text, a doubled comma or a trailing comma gives a word
// that matches no step, and the result is none.
std::optional<std::vector<DevStep>> ParseDevScript(std::string_view text, std::string& error) {
    std::vector<DevStep> steps;
    size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, find returns npos and min turns it into the text's size; start then
        // becomes size + 1, which ends the loop. For "shop,free" comma is 4, then 9, and start
        // goes 0, 5, 10.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view word = text.substr(start, comma - start);
        start = comma + 1;
        DevStep step;
        if (word == "shop") {
            step.kind = DevStepKind::OpenShop;
        } else if (word == "free") {
            step.kind = DevStepKind::TakeFree;
        } else if (word == "close") {
            step.kind = DevStepKind::Close;
        } else if (word.starts_with("buy:") && word.size() > 4) {
            // The word is longer than its prefix here, so product is not empty; Do relies on that,
            // because it logs an empty product as the free pack.
            step.kind = DevStepKind::Buy;
            step.product = std::string(word.substr(4));
        } else if (word.starts_with("coin-reward:") || word.starts_with("cash:") ||
                   word.starts_with("order:")) {
            const size_t colon = word.find(':');
            const std::string_view name = word.substr(0, colon);
            step.kind = name == "cash"    ? DevStepKind::Cash
                        : name == "order" ? DevStepKind::Order
                                          : DevStepKind::CoinReward;
            const std::string_view number = word.substr(colon + 1);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), step.amount);
            const int64_t least = step.kind == DevStepKind::Order ? 0 : 1;
            // from_chars stops at the first character that is not a digit, so ptr must also have
            // reached the end: "cash:12x" is refused, as are a missing number and one too large
            // for 64 bits. "order:0" passes because 0 is a valid index, while "cash:0" fails.
            if (ec != std::errc() || ptr != number.data() + number.size() || step.amount < least) {
                error = fmt::format("{} needs a number {}: \"{}\"", name,
                                    step.kind == DevStepKind::Order ? "of 0 or more" : "above 0", word);
                return std::nullopt;
            }
        } else {
            error = fmt::format(
                "no step \"{}\" (shop, buy:PRODUCT, free, coin-reward:N, close, cash:CENTS, order:INDEX)",
                word);
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

DevScript& DevScript::Create(engine::World& world, std::vector<DevStep> steps) {
    engine::GameObject& object = world.CreateObject("DevScript");
    // Play is still waiting while the game scene comes up, so its object has to outlive scene
    // changes.
    world.DontDestroyOnLoad(object);
    DevScript& script = object.AddComponent<DevScript>();
    script.steps = std::move(steps);
    return script;
}

void DevScript::Start() {
    StartRoutine(Play(), "DevScript");
}

engine::Routine DevScript::Play() {
    // The game is up once the start-up has run and the level has begun on the game scene.
    co_await engine::WaitUntil([] {
        return InitScript::instance() && InitScript::instance()->booted() &&
               Tessal::GameCore::LevelAssistant::main() != nullptr;
    });
    for (const DevStep& step : steps) {
        // The pause also comes before the first step. A cash step that finds the cash-out closed
        // holds up the steps behind it until it opens.
        co_await engine::WaitForSecondsRealtime(kStepSeconds);
        // Cash steps wait for the cash-out to open (the reward server's first answer).
        if (step.kind == DevStepKind::Cash || step.kind == DevStepKind::Order)
            co_await engine::WaitUntil([] { return RdmHelper::isRdmEnabled; });
        Do(step);
    }
}

void DevScript::Do(const DevStep& step) {
    // Gives the open coin shop, or null when there is none. The lookup is not checked again, so it
    // depends on isAlreadyShown being true only while GOCache holds the popup.
    auto shop = []() -> PopupShopCoin* {
        CanvasGlobal* global = CanvasGlobal::instance();
        if (!global || !global->isAlreadyShown<PopupShopCoin>()) return nullptr;
        return global->GOCache.find(PopupTypeName(typeid(PopupShopCoin)))
            ->second->GetComponent<PopupShopCoin>();
    };
    switch (step.kind) {
    case DevStepKind::OpenShop:
        engine::Log::Info("dev script: opening the shop");
        CanvasGlobal::showPopupShopCoin();
        return;
    case DevStepKind::Buy:
    case DevStepKind::TakeFree: {
        PopupShopCoin* popup = shop();
        // The free pack is looked up with an empty product. A closed shop and an unsold product
        // both leave item null and end in the error below.
        ILvShopCoin* item =
            popup ? popup->itemFor(step.kind == DevStepKind::Buy ? step.product : "") : nullptr;
        if (!item) {
            engine::Log::Error("dev script: no open shop row sells \"{}\"", step.product);
            return;
        }
        engine::Log::Info("dev script: pressing the shop's {}",
                          step.product.empty() ? "free pack" : step.product);
        item->onClickButtonPurchase();
        return;
    }
    case DevStepKind::CoinReward:
        engine::Log::Info("dev script: a coin reward of {}", step.amount);
        CanvasGlobal::showPopupCoinReward(step.amount);
        return;
    case DevStepKind::Close:
        if (PopupShopCoin* popup = shop()) popup->Close();
        return;
    case DevStepKind::Cash: {
        RdmNS::CanShowResult paid;
        paid.currency = "PayPal";
        paid.canShow = true;
        // The amount is in cents and the value in whole units: 250 becomes 2.5.
        paid.value = double(step.amount) / 100;
        // The credit happens while the arguments of this call are evaluated, so removing the log
        // line would remove the payment too.
        engine::Log::Info("dev script: a cash event pays {} cents: {}", step.amount,
                          CashLedger::credit(paid, "dev_cash") ? "paid" : "refused");
        return;
    }
    case DevStepKind::Order: {
        const int index = int(step.amount);
        const auto item = RdmNS::RdmApi::GetRdmItemByIndex("PayPal", index);
        if (!item) {
            engine::Log::Error("dev script: there is no PayPal item {}", index);
            return;
        }
        engine::Log::Info("dev script: ordering PayPal item {}", index);
        // The callback keeps its own copy of index, so it can still report the order once Do has
        // returned.
        CashOutOrders::submitItem(engine().securePrefs(), Currency::PayPal, index, *item, "dev@example.org",
                                  "dev@example.org", [index](const CashOutOrders::Answer& a) {
                                      engine::Log::Info(
                                          "dev script: the order of PayPal item {} ended: {} {}", index,
                                          int(a.outcome), a.message);
                                  });
        return;
    }
    }
}

} // namespace Quorvin
