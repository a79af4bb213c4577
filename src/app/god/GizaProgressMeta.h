#pragma once

#include "app/god/CollectingProjectile.h"
#include "core/base/ItemColor.h"
#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class World;
namespace ui {
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace Quorvin {

class GodPieceDirector;

// The god bar of the level screen: the level asks for chips of one target colour; every 20 of them
// that reach the bar reveal one of the four pieces of a god picture, the target colour moves on
// after each piece, and the fourth piece completes the god and opens the next-level popup.
class GizaProgressMeta : public engine::Behaviour,
                         public Tessal::GameCore::EventListener<Tessal::GameCore::LevelInitialedEvent>,
                         public Tessal::GameCore::EventListener<Tessal::GameCore::CollectingChipEvent> {
public:
    static constexpr const char* kLayout = "UI/GodProgress.xml";
    // Design pixels under the top bar that the bar takes from the board.
    static constexpr float kPanelHeight = 230;
    static constexpr int kChipsPerPiece = 20;
    static constexpr const char* kProgressFormat = "{0}%";
    // World units per second a collected chip flies.
    static constexpr float kProjectileSpeed = 10;
    static constexpr double kCongratSeconds = 0.1;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr double kRevealDelaySeconds = 0.5;
    static constexpr float kPieceFadeSeconds = 0.5f;

    // Which god shows: 0 at every launch and kept in memory only, so it carries over from level to
    // level but not across a restart.
    static inline int godIndex = 0;

    // Settings.
    engine::Ref<engine::ui::Image> targetChipIcon;
    engine::Ref<engine::ui::Image> sliderProgress; // its fill amount is the bar's value
    engine::Ref<engine::ui::Text> textProgress;
    engine::Ref<engine::GameObject> godPieceContainer;
    ProjectilePooler projectilePooler;
    engine::Ref<engine::Animator> fxReset;
    engine::Ref<engine::Animator> fxReveal;

    // State.
    std::vector<Tessal::GameCore::ItemColor> possibleColors;
    Tessal::GameCore::ItemColor targetColor = Tessal::GameCore::ItemColor::Unknown;
    int32_t chipCollected = 0;
    int32_t chipRequired = kChipsPerPiece;
    int32_t pieceCollected = 0;
    engine::Ref<GodPieceDirector> godPieceDirector;

    // The bar from its layout on the level screen's canvas, under the top bar; null (logged) when the
    // layout is missing or broken, and the level plays on without it.
    static GizaProgressMeta* Create(engine::World& world, engine::ui::Canvas& canvas, float top);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnEvent(Tessal::GameCore::LevelInitialedEvent e) override;
    void OnEvent(Tessal::GameCore::CollectingChipEvent e) override;

    // The level's colours, its first target and god `godIndex` with every piece hidden.
    void setup(const std::vector<Tessal::GameCore::ItemColor>& colors);
    // A chip of `color` destroyed at `world` (a position in the world): one of the target colour
    // flies to the bar.
    void collectChip(Tessal::GameCore::ItemColor color, engine::Vec3 world);
    // A flown chip has reached the bar.
    void chipArrived();
    void revealMorePieces();
    float barValue() const { return barValue_; }
    bool revealing() const { return reveal_.IsRunning(); }

private:
    void resetForColor();
    void showBar(float value);
    void playFx(const engine::Ref<engine::Animator>& fx);
    engine::Routine CongratLater();
    engine::Routine RevealLater();
    engine::Routine Reveal(int piece);
    engine::Vec2 WorldToUi(engine::Vec3 world) const;

    engine::RoutineHandle congrat_;
    engine::RoutineHandle reveal_;
    float barValue_ = 0, barFrom_ = 0, barTo_ = 0, barElapsed_ = kBarSeconds;
};

} // namespace Quorvin
