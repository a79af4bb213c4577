/*
 * Declares the records that travel over the event bus, where the record's type alone selects the
 * listeners. Records built on SharedRecord are sent through their static trigger, which fills the
 * shared instance and raises it. The plain structs have no trigger, so the sender builds one and
 * passes it to EventManager::TriggerEvent.
 */
#pragma once

#include "core/events/EventManager.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

namespace Tessal::GameCore {

class Slot;

enum class GameEventAction { Open = 0, Close = 1 };

// Records raised often keep one shared instance `e`; trigger() writes into it and raises it.
template <class T> struct SharedRecord {
    // Each record passes itself as T, so each has its own instance. Its fields keep their last
    // values after the raise.
    static inline T e{};
    static void raise() { EventManager::TriggerEvent(e); }
};

struct AdActionEvent : SharedRecord<AdActionEvent> {
    enum class AdAction { Show = 0, Hide = 1 };
    AdAction adAction = AdAction::Show;
    static void trigger(AdAction action) {
        e.adAction = action;
        raise();
    }
};

struct CollectingChipEvent : SharedRecord<CollectingChipEvent> {
    engine::Ref<Slot> slot;
    static void trigger(engine::Ref<Slot> s) {
        // The shared record holds this reference until the next trigger replaces it.
        e.slot = std::move(s);
        raise();
    }
};

struct CointUpdateEvent : SharedRecord<CointUpdateEvent> {
    int32_t amount = 0;
    static void trigger(int32_t value) {
        e.amount = value;
        raise();
    }
};

struct NumberReachedEvent : SharedRecord<NumberReachedEvent> {
    int32_t number = 0;
    static void trigger(int32_t value) {
        e.number = value;
        raise();
    }
};

struct NpcCongratEvent : SharedRecord<NpcCongratEvent> {
    static void trigger() { raise(); }
};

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
