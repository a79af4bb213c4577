#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

class HouseAdSdk;
namespace engine {
class World;
class GameObject;
} // namespace engine
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

// What the house-ad stand-in shows: the full-screen advert while an ad plays (a countdown, and a
// close button once it may be closed; a rewarded video can be closed early and then pays
// nothing), and the banner along the bottom while it is up. It sits above every other canvas and
// catches the pointer, as a real advert does, and it survives scene loads.
class HouseAdView : public engine::Behaviour {
public:
    static HouseAdView& Create(engine::World& world, std::shared_ptr<HouseAdSdk> sdk);

    static constexpr int kSortOrder = 5000;

    void LateUpdate() override;

    // What the countdown line says now ("Close in 3", "Reward in 5", "Reward earned"...).
    std::string countdownText() const;
    bool advertShown() const;
    bool closeShown() const;
    bool bannerShown() const;
    engine::ui::Button* closeButton() const { return close_.get(); }

private:
    void Sync();

    std::shared_ptr<HouseAdSdk> sdk_;
    engine::Ref<engine::GameObject> advert_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::ui::Button> close_;
};
