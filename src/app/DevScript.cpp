#include "app/DevScript.h"

#include "app/InitScript.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ILvShopCoin.h"
#include "app/popups/PopupShopCoin.h"
#include "core/level/LevelAssistant.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <charconv>
#include <fmt/format.h>

namespace Quorvin {

std::optional<std::vector<DevStep>> ParseDevScript(std::string_view text, std::string& error) {
    std::vector<DevStep> steps;
    size_t start = 0;
    while (start <= text.size()) {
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
            step.kind = DevStepKind::Buy;
            step.product = std::string(word.substr(4));
        } else if (word.starts_with("coin-reward:")) {
            step.kind = DevStepKind::CoinReward;
            const std::string_view number = word.substr(12);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), step.amount);
            if (ec != std::errc() || ptr != number.data() + number.size() || step.amount < 1) {
                error = fmt::format("coin-reward needs a number of coins above 0: \"{}\"", word);
                return std::nullopt;
            }
        } else {
            error = fmt::format("no step \"{}\" (shop, buy:PRODUCT, free, coin-reward:N, close)", word);
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

DevScript& DevScript::Create(engine::World& world, std::vector<DevStep> steps) {
    engine::GameObject& object = world.CreateObject("DevScript");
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
        co_await engine::WaitForSecondsRealtime(kStepSeconds);
        Do(step);
    }
}

void DevScript::Do(const DevStep& step) {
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
    }
}

} // namespace Quorvin
