/*
 * Collects chips of one target colour into a progress bar and reveals a piece of the god picture
 * each time the bar fills. The level event runs setup, which picks the first colour; each
 * collecting event goes through collectChip, whose projectile calls chipArrived when it lands. The
 * chip that completes the count starts RevealLater, then revealMorePieces and the Reveal routine.
 * Reveal either moves on to the next colour through resetForColor or, after the last piece, opens
 * the next-level popup and advances godIndex. Update only moves the bar towards the value
 * chipArrived has set.
 */
#include "app/god/GizaProgressMeta.h"

#include "app/GameSetting.h"
#include "app/god/GodPieceDirector.h"
#include "app/god/GodPieceInfo.h"
#include "app/god/MissionTasks.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "app/sound/SoundManager.h"
#include "cashout/RdmHelper.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/Slot.h"
#include "core/presentation/RealColors.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "meta/RatingHelper.h"
#include "platform/Haptics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Quorvin {

namespace GameCore = Tessal::GameCore;
using GameCore::ItemColor;

namespace {

constexpr const char* kFxClip = "GodFx";

// The sprite name is the colour's name in lower case, so "Red" would give "chip_red". The lambda
// takes unsigned char because std::tolower is undefined for negative char values.
std::string ChipSprite(ItemColor color) {
    std::string name(GameCore::ItemColorUtils::ToString(color));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "chip_" + name;
}

// Prepares an effect object that stays hidden until playFx turns it on. A missing clip throws
// while the bar is being built, not at the first reveal.
engine::Ref<engine::Animator> FxOn(engine::GameObject& object, const std::string& where) {
    auto& animator = object.AddComponent<engine::Animator>();
    if (!animator.AddClip(kFxClip))
        throw engine::ui::LayoutError(where + ": no animation clip is named " + kFxClip);
    object.SetActive(false);
    return animator.Self<engine::Animator>();
}

// Takes the sound as a member function pointer, so the test for a missing SoundManager stands in
// one place and callers need none.
void PlaySound(void (SoundManager::*sound)()) {
    if (SoundManager* manager = SoundManager::instance()) (manager->*sound)();
}

} // namespace

GizaProgressMeta* GizaProgressMeta::Create(engine::World& world, engine::ui::Canvas& canvas, float top) {
    return BuildOrGoWithout(
        world, canvas.transform(), kLayout, "GizaProgress", "god bar", "the level plays without it",
        [&](LayoutBinding& layout) {
            PlaceAsBand(layout.root(), top, kPanelHeight);
            GizaProgressMeta& meta = layout.root().AddComponent<GizaProgressMeta>();
            meta.targetChipIcon =
                layout.require<engine::ui::Image>("TargetChipIcon").Self<engine::ui::Image>();
            meta.sliderProgress =
                layout.require<engine::ui::Image>("SliderProgressFill").Self<engine::ui::Image>();
            meta.sliderProgress->SetFill(engine::ui::Image::Fill::Horizontal);
            meta.textProgress = layout.require<engine::ui::Text>("TextProgress").Self<engine::ui::Text>();
            meta.godPieceContainer = layout.require("GodPieceContainer").Self();
            const std::string& where = layout.document().root.where;
            meta.fxReset = FxOn(layout.require("FxReset"), where);
            meta.fxReveal = FxOn(layout.require("FxReveal"), where);
            layout.finish();
            // The sparks fly over the whole screen, the bars included.
            engine::ui::RectTransform& sky =
                engine::ui::CreateElement(world, "GodProjectiles", &canvas.transform());
            sky.Stretch();
            // The pooler makes no new projectile without a layer; collectChip would then count its
            // chips with no flight.
            meta.projectilePooler.layer = sky.Self<engine::ui::RectTransform>();
            meta.showBar(0);
            return &meta;
        });
}

// Paired with OnDisable, so a disabled bar hears no events and enabling it again does not register
// it twice.
void GizaProgressMeta::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::LevelInitialedEvent>(this);
    GameCore::EventManager::AddListener<GameCore::CollectingChipEvent>(this);
}

void GizaProgressMeta::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::LevelInitialedEvent>(this);
    GameCore::EventManager::RemoveListener<GameCore::CollectingChipEvent>(this);
}

// Takes the shown colours in the mask's own order, which becomes the order of the targets. Without
// a session the list is empty and setup falls back to Unknown.
void GizaProgressMeta::OnEvent(GameCore::LevelInitialedEvent) {
    std::vector<ItemColor> colors;
    if (const auto& session = GameCore::SessionInfo::current)
        for (const auto& [level, shown] : session->colorMask)
            colors.push_back(shown);
    setup(colors);
}

// Starts the bar afresh for a level. reveal_ and congrat_ are stopped first, so a Reveal begun in
// the level before cannot show a piece or change the colour in this one. godIndex is left alone:
// it says which god's pieces are built here.
void GizaProgressMeta::setup(const std::vector<ItemColor>& colors) {
    possibleColors = colors;
    targetColor = possibleColors.empty() ? ItemColor::Unknown : possibleColors.front();
    pieceCollected = 0;
    reveal_.Stop();
    congrat_.Stop();
    if (godPieceContainer) {
        for (engine::Transform* child : godPieceContainer->transform().children())
            world().Destroy(child->gameObject());
        GodPieceDirector* director = GodPieceDirector::Create(engine(), GodPieceHelper::at(godIndex).id,
                                                              godPieceContainer->transform());
        // A director that could not be made leaves an empty Ref; pieces are then still counted,
        // but none is drawn.
        godPieceDirector = director ? director->Self<GodPieceDirector>() : engine::Ref<GodPieceDirector>{};
        if (director) director->hideAll();
    }
    resetForColor();
}

void GizaProgressMeta::resetForColor() {
    if (targetChipIcon && GameCore::ItemColorUtils::IsPhysicalColor(targetColor)) {
        targetChipIcon->SetSprite(ChipSprite(targetColor));
        targetChipIcon->SetColor(GameCore::RealColors::Get(targetColor));
    }
    chipCollected = 0;
    chipRequired = kChipsPerPiece;
    // Marks the bar's move as finished. Otherwise Update would carry on with a move still under
    // way and overwrite the 0 shown below.
    barElapsed_ = kBarSeconds;
    showBar(0);
}

void GizaProgressMeta::showBar(float value) {
    barValue_ = value;
    if (sliderProgress) sliderProgress->SetFillAmount(value);
    // The cast cuts off decimals, so the small addition keeps float error from costing a percent:
    // 34.99995 becomes 35.00005 and shows 35, not 34.
    if (textProgress)
        textProgress->SetText(
            engine::FormatComposite(kProgressFormat, {static_cast<int>(value * 100.0f + 1e-4f)}));
}

// The chip is read from its slot, so the event has to come while it is still there: an emptied
// slot, or a chip without a colour, counts for nothing.
void GizaProgressMeta::OnEvent(GameCore::CollectingChipEvent e) {
    GameCore::Slot* slot = e.slot.get();
    if (!slot) return;
    engine::Ref<GameCore::IChip> chip = slot->chip();
    const GameCore::IColored* colored = chip ? chip->colored() : nullptr;
    if (!colored) return;
    collectChip(colored->color(), slot->transform().position());
}

engine::Vec2 GizaProgressMeta::WorldToUi(engine::Vec3 world) const {
    return engine::ui::UiSystem::DesignToUi(engine().Service<engine::Graphics>().view().WorldToDesign(world));
}

// Chips of another colour are ignored. A matching one is not counted here but in chipArrived, once
// its projectile lands, so the bar moves when the spark reaches the icon.
void GizaProgressMeta::collectChip(ItemColor color, engine::Vec3 world) {
    if (color != targetColor || !GameCore::ItemColorUtils::IsPhysicalColor(color)) return;
    // The projectile may land after the bar has gone; the Ref turns that arrival into nothing.
    engine::Ref<GizaProgressMeta> self = Self<GizaProgressMeta>();
    auto arrive = [self] {
        if (self) self->chipArrived();
    };
    engine::Ref<engine::ui::RectTransform> target = targetChipIcon
                                                        ? targetChipIcon->gameObject()
                                                              .GetComponent<engine::ui::RectTransform>()
                                                              ->Self<engine::ui::RectTransform>()
                                                        : engine::Ref<engine::ui::RectTransform>{};
    CollectingProjectile* projectile = projectilePooler.Get(this->world());
    if (projectile && target) {
        const engine::Vec2 from = WorldToUi(world);
        const engine::Vec2 to = target->UiBounds().center();
        // The flight time follows the distance, so sparks from near and far move at the same
        // average speed. UI pixels are turned into world units first: 600 pixels at 100 per unit
        // are 6 units, which at a speed of 12 would take half a second.
        const float units = std::hypot(to.x - from.x, to.y - from.y) /
                            engine().Service<engine::Graphics>().view().pixelsPerUnit();
        projectile->launch(from, target, units / kProjectileSpeed, color, arrive);
    } else {
        // Nothing to fly: the chip counts all the same.
        arrive();
    }
    PlaySound(&SoundManager::playProjectileFly);
    // Each chip restarts the wait, so a quick run of chips brings one congratulation,
    // kCongratSeconds after the last of them.
    congrat_.Stop();
    congrat_ = StartRoutine(CongratLater(), "god congratulation");
}

engine::Routine GizaProgressMeta::CongratLater() {
    co_await engine::WaitForSeconds(kCongratSeconds);
    GameCore::NpcCongratEvent::trigger();
}

void GizaProgressMeta::chipArrived() {
    ++chipCollected;
    // Starts from the value now on screen, not from the last goal, so a chip landing in the middle
    // of a move makes the bar speed on without a jump.
    barFrom_ = barValue_;
    // Chips beyond the required number cannot push the bar past full: 21 of 20 would be 1.05 and
    // is held at 1.
    barTo_ = std::min(static_cast<float>(chipCollected) / static_cast<float>(chipRequired), 1.0f);
    barElapsed_ = 0;
    // Exactly the 20th: later ones before the reset are counted and dropped, never a second reveal.
    if (chipCollected == chipRequired) StartRoutine(RevealLater(), "god reveal wait");
}

void GizaProgressMeta::Update() {
    if (barElapsed_ >= kBarSeconds) return;
    // The cap makes the last step's fraction exactly 1, so the bar ends on barTo_ however long the
    // frame was.
    barElapsed_ = std::min(kBarSeconds, barElapsed_ + static_cast<float>(engine().time().deltaTime));
    showBar(barFrom_ + (barTo_ - barFrom_) * (barElapsed_ / kBarSeconds));
}

engine::Routine GizaProgressMeta::RevealLater() {
    co_await engine::WaitForSeconds(kRevealDelaySeconds);
    revealMorePieces();
}

void GizaProgressMeta::playFx(const engine::Ref<engine::Animator>& fx) {
    if (!fx) return;
    // FxOn and earlier use leave the object's state open, so it is switched on before the clip is
    // played.
    fx->gameObject().SetActive(true);
    fx->Play(kFxClip);
}

void GizaProgressMeta::revealMorePieces() {
    // The count is handed to Reveal as its own copy, starting at 1 for the first piece.
    const int p = ++pieceCollected;
    playFx(fxReset);
    if (GameSetting::isVibrationEnabled()) Haptics::continuousOrHeavy(0.9f, 0.9f, 2.0f);
    PlaySound(&SoundManager::playCheer2);
    reveal_ = StartRoutine(Reveal(p), "god reveal");
}

// Plays the reveal in timed steps: the effect after 1 second and the piece half a second later.
// For the last piece the finished picture follows after 1 more second and the popup after another
// 2, 4.5 seconds in all.
engine::Routine GizaProgressMeta::Reveal(int p) {
    // Credited before the first wait, so stopping the routine during a wait cannot lose the
    // mission's progress.
    if (p == GodPieceDirector::MAX_PIECES) MissionTasks::increaseTaskProgress(MissionType::GodPuzzle, 1);
    co_await engine::WaitForSeconds(1.0);
    playFx(fxReveal);
    PlaySound(&SoundManager::playPuzzleReveal);
    co_await engine::WaitForSeconds(0.5);
    // Pieces are numbered from 0 in the director and from 1 here, so the first reveal shows piece
    // 0.
    if (godPieceDirector) godPieceDirector->revealPiece(p - 1, kPieceFadeSeconds);
    if (p < GodPieceDirector::MAX_PIECES) {
        if (!possibleColors.empty()) {
            auto at = std::find(possibleColors.begin(), possibleColors.end(), targetColor);
            // Steps to the colour after the current one and wraps at the end: with three colours,
            // index 2 gives 3, and 3 % 3 is 0. A target not in the list starts again at the first,
            // and a single colour follows itself.
            const size_t next =
                at == possibleColors.end() ? 0 : (static_cast<size_t>(at - possibleColors.begin()) + 1);
            targetColor = possibleColors[next % possibleColors.size()];
        }
        resetForColor();
        if (p == 2 && RdmHelper::isRdmEnabled && RatingHelper::canRequestRating())
            CanvasGlobal::showPopupRating();
        co_return;
    }
    co_await engine::WaitForSeconds(1.0);
    if (godPieceDirector) godPieceDirector->showFinished();
    PlaySound(&SoundManager::playLevelUp);
    co_await engine::WaitForSeconds(2.0);
    // The popup is given the god just finished, so the index moves on only afterwards. It wraps to
    // the first god after the last; the next setup builds that god's pieces.
    CanvasGlobal::showPopupGoNextLevel(godIndex);
    godIndex = (godIndex + 1) % GodPieceHelper::godCount();
}

} // namespace Quorvin
