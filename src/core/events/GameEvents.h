#pragma once

#include "core/events/EventManager.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

namespace Tessal::GameCore {

class Slot;

enum class GameEventAction { Open = 0, Close = 1 };

// Records raised often keep one shared instance `e`; trigger() writes into it and raises it.

struct AdActionEvent {
    enum class AdAction { Show = 0, Hide = 1 };
    AdAction adAction = AdAction::Show;
    static void trigger(AdAction action) {
        e.adAction = action;
        EventManager::TriggerEvent(e);
    }
    static AdActionEvent e;
};
inline AdActionEvent AdActionEvent::e{};

struct CollectingChipEvent {
    engine::Ref<Slot> slot;
    static void trigger(engine::Ref<Slot> s) {
        e.slot = std::move(s);
        EventManager::TriggerEvent(e);
    }
    static CollectingChipEvent e;
};
inline CollectingChipEvent CollectingChipEvent::e{};

struct CointUpdateEvent {
    int32_t amount = 0;
    static void trigger(int32_t value) {
        e.amount = value;
        EventManager::TriggerEvent(e);
    }
    static CointUpdateEvent e;
};
inline CointUpdateEvent CointUpdateEvent::e{};

struct NumberReachedEvent {
    int32_t number = 0;
    static void trigger(int32_t value) {
        e.number = value;
        EventManager::TriggerEvent(e);
    }
    static NumberReachedEvent e;
};
inline NumberReachedEvent NumberReachedEvent::e{};

struct NpcCongratEvent {
    static void trigger() { EventManager::TriggerEvent(e); }
    static NpcCongratEvent e;
};
inline NpcCongratEvent NpcCongratEvent::e{};

struct BoosterUsedEvent {};
struct DailyRewardOnClaimEvent {};
struct IngameTutorialEvent {
    GameEventAction action = GameEventAction::Open;
};
struct Intro24hAMEvent {};
struct LevelInitialedEvent {};
struct PurchaseSuccessEvent {
    std::string pid;
};
struct RdmStatusChangedEvent {};
struct UpdateSoundFxVolumeEvent {};
struct NotificationCountChangedEvent {};

} // namespace Tessal::GameCore
