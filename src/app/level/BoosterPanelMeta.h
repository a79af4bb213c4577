#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/BoosterHelper.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace Quorvin {

class BoosterButtonMeta;

// The mission task a booster's use advances.
std::string_view missionTaskOf(BoosterType type);

// The level screen's booster shelf: the three priced booster buttons and the cancel group that
// slides in while a chosen booster waits for its target. The price is paid only when the booster
// has acted (BoosterUsedEvent); a cancelled booster costs nothing.
class BoosterPanelMeta : public engine::Behaviour,
                         public Tessal::GameCore::EventListener<Tessal::GameCore::BoosterUsedEvent> {
public:
    static constexpr const char* kLayout = "UI/BoosterPanel.xml";
    static constexpr float kCancelHiddenY = -200;
    static constexpr float kCancelShownY = -14;
    static constexpr float kSlideSeconds = 0.3f;

    // Seams to features still to come, each a no-op until installed: the mission's counters come
    // with the three-day mission, the pulse with the haptics layer.
    static inline std::function<void(std::string_view task)> advanceMission;
    static inline std::function<void()> hapticPulse;

    engine::Ref<engine::GameObject> cancelGroup;
    std::vector<engine::Ref<BoosterButtonMeta>> buttons;
    std::optional<BoosterInfo> usingBooster;

    // The panel from its layout under `parent`; null (logged) when the layout is missing or broken.
    static BoosterPanelMeta* Create(engine::World& world, engine::GameObject& parent);

    void setUsingBooster(const BoosterInfo& info);
    void cancelUsingBooster();
    void OnEnable() override;
    void OnDisable() override;
    // A chosen booster that ended without acting (no cell for it, the level ended first) frees
    // the shelf, unpaid.
    void Update() override;
    void OnEvent(Tessal::GameCore::BoosterUsedEvent e) override;
    bool cancelShown() const;

private:
    void SlideCancel(float toY, bool hideAtEnd);
};

} // namespace Quorvin
