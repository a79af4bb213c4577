#pragma once

#include "core/content/ILiveContent.h"

#include "engine/Ref.h"
#include "engine/Signal.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class IContentSound;
class LevelDesign;
class LevelGoalInfo;
class SessionInfo;
class Slot;
class TargetCounter;

// A level goal: a live content that watches play and tells whether the level's target is reached or
// lost. Emitted at the bake from the goal infos of the level record; it feeds the counters of the
// target panel and tells rockets which slots help it.
class ILevelGoal : public ILiveContent {
public:
    // A goal kind's display name is its kind name without this ending.
    static constexpr std::string_view postfix = "Goal";

    // The counters showing this goal; dead ones are dropped at the next refresh.
    std::vector<engine::Ref<TargetCounter>> counters;
    engine::Ref<IContentSound> sound;
    // The event the counters are refreshed on, while the goal is not complete.
    engine::Signal<>* control = nullptr;

    void Initialize() override;
    void OnKill() override;
    virtual bool IsComplete() = 0;
    virtual bool IsFailed() = 0;
    virtual engine::Signal<>* GetControlEvent() { return nullptr; }
    // The counters of the running level (the target panel lays them out) and of the preview screen.
    virtual std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& /*session*/) {
        return {};
    }
    virtual std::vector<engine::Ref<TargetCounter>> GetPreviewCounters(const LevelDesign& /*level*/,
                                                                       const LevelGoalInfo& /*info*/) {
        return {};
    }
    // Takes the goal's parameters; the base takes none.
    virtual void SetInfo(const LevelGoalInfo& /*info*/, SessionInfo& /*session*/) {}
    virtual void ShowValue(TargetCounter& /*counter*/) {}
    // How much destroying the slot's content would help the goal (higher is better); 0 by default.
    virtual int GetAssess(const Slot& /*slot*/) const { return 0; }
    // The goal's progress in a saved session, and back into a goal info. Deserialize is called on the
    // prototype: it writes only into `info`.
    virtual void Serialize(pugi::xml_node element) const = 0;
    virtual void Deserialize(pugi::xml_node element, LevelGoalInfo& info) = 0;

    void SubsribeToUpdate(const engine::Ref<TargetCounter>& counter);
    // Drops dead counters, shows the value on every counter still counting, and stops listening to
    // the control event once the goal is complete.
    void Control();
    void ForceUpdateCounters() { Control(); }

    // "CollectionGoal" -> "Collection".
    static std::string GetName(std::string_view kind);
    // The registered goal kind whose display name is `name`.
    static std::optional<std::string> GetModeByName(std::string_view name);

private:
    void StopListening();

    engine::Signal<>::Id controlListener_ = 0;
};

} // namespace Tessal::GameCore
