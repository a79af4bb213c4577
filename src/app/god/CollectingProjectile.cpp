#include "app/god/CollectingProjectile.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {

using Tessal::GameCore::ItemColor;

namespace {

constexpr engine::Vec2 kHeadSize{64, 64};
constexpr float kDotSize = 40;
// The head's last positions, one a frame; the trail's dots stand on every other one.
constexpr size_t kPathPoints = CollectingProjectile::kTrailDots * 2;

float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

} // namespace

engine::Color CollectingProjectile::TrailColor(ItemColor color) {
    switch (color) {
    case ItemColor::Red:
        return {0.93f, 0.18f, 0.16f, 1};
    case ItemColor::Green:
        return {0.10f, 0.50f, 0.18f, 1}; // dark green
    case ItemColor::Blue:
        return {0.15f, 0.38f, 0.95f, 1};
    case ItemColor::Yellow:
        return {0.98f, 0.85f, 0.15f, 1};
    case ItemColor::Purple:
        return {0.62f, 0.22f, 0.85f, 1};
    case ItemColor::Orange:
        return {1.00f, 0.55f, 0.10f, 1};
    default:
        return engine::Color::White();
    }
}

void CollectingProjectile::launch(engine::Vec2 from, engine::Ref<engine::ui::RectTransform> target,
                                  double seconds, ItemColor color, std::function<void()> onArrive) {
    from_ = from;
    target_ = std::move(target);
    to_ = target_ ? target_->UiBounds().center() : from;
    seconds_ = std::max(seconds, 1e-3);
    elapsed_ = 0;
    onArrive_ = std::move(onArrive);
    coloredTrail = TrailColor(color);
    path_.assign(kPathPoints, from);
    Fade(1);
    phase_ = Phase::Flying;
    gameObject().SetActive(true);
    Place(from);
}

void CollectingProjectile::Place(engine::Vec2 ui) {
    path_.insert(path_.begin(), ui);
    path_.resize(kPathPoints);
    if (auto* r = gameObject().GetComponent<engine::ui::RectTransform>()) r->SetAnchoredPosition(ui);
    // The dots lie where the head was a few frames ago, in the projectile's own frame.
    for (size_t i = 0; i < fxTrail.size(); ++i)
        if (fxTrail[i])
            if (auto* r = fxTrail[i]->gameObject().GetComponent<engine::ui::RectTransform>())
                r->SetAnchoredPosition(path_[std::min(path_.size() - 1, 2 * i + 1)] - ui);
}

// The head white, the trail in its colour, each dot fainter than the one before; all times `alpha`.
void CollectingProjectile::Fade(float alpha) {
    if (head) head->SetColor({1, 1, 1, alpha});
    for (size_t i = 0; i < fxTrail.size(); ++i)
        if (fxTrail[i]) {
            engine::Color c = coloredTrail;
            c.a = 0.85f * (1 - static_cast<float>(i) / kTrailDots) * alpha;
            fxTrail[i]->SetColor(c);
        }
}

void CollectingProjectile::Update() {
    const double dt = engine().time().deltaTime;
    if (phase_ == Phase::Flying) {
        // The icon went away (the screen is closing): the chip still counts, the spark just goes.
        if (!target_) {
            Arrive();
            Hide();
            return;
        }
        to_ = target_->UiBounds().center();
        elapsed_ = std::min(seconds_, elapsed_ + dt);
        const float k = OutQuad(static_cast<float>(elapsed_ / seconds_));
        Place(from_ + (to_ - from_) * k);
        if (elapsed_ >= seconds_) Arrive();
        return;
    }
    if (phase_ == Phase::Lingering) {
        elapsed_ += dt;
        // The trail gathers onto the icon and fades.
        Place(to_);
        Fade(static_cast<float>(std::max(0.0, 1 - elapsed_ / kLingerSeconds)));
        if (elapsed_ >= kLingerSeconds) Hide();
    }
}

void CollectingProjectile::Arrive() {
    phase_ = Phase::Lingering;
    elapsed_ = 0;
    // Taken out first: what it runs may launch this very projectile again.
    auto arrive = std::move(onArrive_);
    onArrive_ = nullptr;
    if (arrive) arrive();
}

void CollectingProjectile::Hide() {
    phase_ = Phase::Idle;
    onArrive_ = nullptr;
    gameObject().SetActive(false);
}

CollectingProjectile* ProjectilePooler::Get(engine::World& world) {
    std::erase_if(pool_, [](const engine::Ref<CollectingProjectile>& p) { return !p; });
    for (auto& p : pool_)
        if (p->idle()) return p.get();
    if (!layer) return nullptr;
    engine::ui::RectTransform& root = engine::ui::CreateElement(world, "CollectingProjectile", *layer);
    root.SetSize(kHeadSize);
    auto& projectile = root.gameObject().AddComponent<CollectingProjectile>();
    // The trail under the head, the faintest dot at the bottom.
    for (int i = CollectingProjectile::kTrailDots - 1; i >= 0; --i) {
        const float size = kDotSize * (1 - 0.1f * static_cast<float>(i));
        engine::ui::RectTransform& dot = engine::ui::CreateElement(world, "Trail", root);
        dot.SetSize({size, size});
        auto& image = dot.gameObject().AddComponent<engine::ui::Image>();
        image.SetSprite("spark");
        image.SetRaycastTarget(false);
        projectile.fxTrail[static_cast<size_t>(i)] = image.Self<engine::ui::Image>();
    }
    engine::ui::RectTransform& headRect = engine::ui::CreateElement(world, "Head", root);
    headRect.SetSize(kHeadSize);
    auto& head = headRect.gameObject().AddComponent<engine::ui::Image>();
    head.SetSprite("spark");
    head.SetRaycastTarget(false);
    projectile.head = head.Self<engine::ui::Image>();
    root.gameObject().SetActive(false);
    pool_.push_back(projectile.Self<CollectingProjectile>());
    return &projectile;
}

size_t ProjectilePooler::flying() const {
    return static_cast<size_t>(
        std::count_if(pool_.begin(), pool_.end(), [](const auto& p) { return p && p->flying(); }));
}

} // namespace Quorvin
