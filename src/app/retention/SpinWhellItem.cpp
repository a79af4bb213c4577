/*
 * Dresses one slice of the wheel for its prize and, when that prize is won, sends copies of its
 * icon flying to a target. SetInfo stores the prize and derives the colours and the turn from
 * index; Rewarded starts the FlyOut routine, which pulses the slice, waits and launches the icons
 * one after another. SetInfo must come first, since FlyOut ends without launching when no reward
 * is stored.
 */
#include "app/retention/SpinWhellItem.h"

#include "app/cash/IconFlight.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {
namespace {

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    float h = 0;
    if (d > 0) {
        if (hi == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (hi == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
        // wrapped to 0.917.
        if (h < 0) h += 1;
    }
    return {h, hi > 0 ? d / hi : 0, hi};
}

engine::Color FromHsv(Hsv x, float alpha) {
    const float h6 = x.h * 6;
    const float c = x.v * x.s;
    const float m = x.v - c;
    const float k = c * (1 - std::abs(std::fmod(h6, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    // The remainder takes a hue of exactly 1 back to the red sector.
    switch (static_cast<int>(h6) % 6) {
    case 0:
        r = c, g = k;
        break;
    case 1:
        r = k, g = c;
        break;
    case 2:
        g = c, b = k;
        break;
    case 3:
        g = k, b = c;
        break;
    case 4:
        r = k, b = c;
        break;
    default:
        r = c, b = k;
        break;
    }
    return {r + m, g + m, b + m, alpha};
}

} // namespace

engine::Color ShiftHsv(engine::Color c, float hue, float saturation, float value) {
    Hsv x = ToHsv(c);
    // Adding 1 keeps fmod's argument from going negative for shifts down to -1: 0.02 - 0.05 + 1
    // gives 0.97.
    x.h = std::fmod(x.h + hue + 1.0f, 1.0f);
    x.s = std::clamp(x.s + saturation, 0.0f, 1.0f);
    x.v = std::clamp(x.v + value, 0.0f, 1.0f);
    return FromHsv(x, c.a);
}

engine::Color SpinWhellItem::BackgroundFor(SpinWheelAssistant::Reward::Type type, int32_t at) const {
    using Type = SpinWheelAssistant::Reward::Type;
    if (type == Type::Unique) return uniqueColor;
    if (type == Type::Rare) return rareColor;
    return at % 2 == 0 ? evenColor : oddColor;
}

int SpinWhellItem::FlyCount(int32_t count) {
    if (count <= 5) return std::max(count, 0);
    return count <= 100 ? 5 : 10;
}

void SpinWhellItem::SetInfo(const SpinWheelAssistant::Reward& prize) {
    reward = prize;
    // The item's own index is used here and for the turn, not prize.index, so it must be set
    // before this call.
    const engine::Color back = BackgroundFor(prize.type, index);
    if (background) background->SetColor(back);
    if (icon) icon->SetSprite(prize.icon);
    const std::string count = std::to_string(prize.count);
    if (counter) {
        counter->SetText(count);
        counter->SetColor(ShiftHsv(back, 0.05f, -0.4f, 0.4f));
    }
    if (counterOutline) {
        counterOutline->SetText(count);
        counterOutline->SetColor(ShiftHsv(back, -0.05f, 0.2f, -0.3f));
    }
    transform().SetLocalRotation(static_cast<float>(index) * 360.0f / SpinWheelAssistant::itemCount);
}

void SpinWhellItem::Rewarded(engine::Ref<engine::GameObject> target) {
    flyOut_.Stop();
    flyOut_ = StartRoutine(FlyOut(std::move(target)), "prize fly-out");
}

void SpinWhellItem::PlayAnimation() {
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    // An earlier pulse may still be scaling this transform; two at once would fight over its
    // scale.
    tweens.Kill(LifeOf());
    transform().SetLocalScale({1.15f, 1.15f, 1});
    tweens.Scale(transform(), 1.0f, kFlyOutDelay).SetUpdate(engine::TimeMode::Unscaled).SetLink(*this);
}

engine::Routine SpinWhellItem::FlyOut(engine::Ref<engine::GameObject> target) {
    launched_ = 0;
    PlayAnimation();
    co_await engine::WaitForSecondsRealtime(kFlyOutDelay);
    // Checked after the wait, as the prize or the icon may have changed or gone in the meantime.
    if (!reward || !collectionEffect || !icon) co_return;
    const int n = FlyCount(reward->count);
    FxIconTemplate look = *collectionEffect;
    look.sprite = reward->icon;
    size_t firstAt = 0;
    // A prize of 250 sends 10 icons, the last about 1.2 seconds after the start: 0.3 of waiting
    // and nine gaps of 0.1.
    for (int k = 0; k < n; ++k) {
        // Either object can be destroyed during the waits between icons, so both are looked at
        // again in every round.
        if (!icon || !target) co_return;
        engine::Transform* parent = transform().parent();
        if (!parent) co_return;
        // Drawn from the root of the wheel's screen so the wheel's turn does not carry the icons.
        while (parent->parent() && parent->parent()->parent())
            parent = parent->parent();
        IconFlight flight;
        flight.from = icon->transform().position();
        flight.to = target;
        flight.seconds = kFlightSeconds;
        CFxIcon& fx = FlyIcon(*this, *parent, look, flight);
        // Each icon goes under those before it, so the first is drawn on top.
        if (k == 0)
            firstAt = fx.transform().GetSiblingIndex();
        else
            fx.transform().SetSiblingIndex(firstAt);
        ++launched_;
        co_await engine::WaitForSecondsRealtime(kIconInterval);
    }
}

} // namespace Quorvin
