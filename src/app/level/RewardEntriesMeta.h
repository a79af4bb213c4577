#pragma once

#include "app/level/RewardEntryLooks.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <array>

namespace engine {
class GameObject;
class World;
namespace ui {
class Canvas;
class Text;
} // namespace ui
} // namespace engine

namespace Quorvin {

// The daily sign-in's button: it opens the daily reward popup.
class DailyLoginMeta : public engine::Behaviour {
public:
    void onClick();
};

// The row of the reward features' buttons under the god bar: the lucky wheel, the daily sign-in,
// the online rewards and the three-day mission, each with its badge and countdown, redrawn every
// second. A tap opens the feature's popup; a tap while it is already open does nothing more.
class RewardEntriesMeta : public engine::Behaviour {
public:
    static constexpr const char* kLayout = "UI/RewardEntries.xml";
    static constexpr float kRowHeight = 150; // design pixels
    static constexpr double kRedrawSeconds = 1;

    enum Entry { Wheel = 0, Daily = 1, Online = 2, Mission = 3 };
    static constexpr std::array<const char*, 4> kNames{"Wheel", "Daily", "Online", "Mission"};

    struct View {
        engine::Ref<engine::ui::Text> timer;
        engine::Ref<engine::GameObject> badge;
        engine::Ref<engine::ui::Text> badgeText;
    };
    std::array<View, 4> views;

    // The row on `canvas`, `top` design pixels under the screen's top; null (logged) when its
    // layout is missing or broken, and the level plays on without it.
    static RewardEntriesMeta* Create(engine::World& world, engine::ui::Canvas& canvas, float top);

    // What each button should show now.
    EntryLook LookOf(Entry entry, double runSeconds) const;
    void refresh();
    EntryLook shown(Entry entry) const;

    void onClickWheel();
    void onClickOnline();

    void OnEnable() override;

private:
    engine::Routine RedrawEverySecond();
};

} // namespace Quorvin
