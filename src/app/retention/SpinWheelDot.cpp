/*
 * Places a ring of lamp images and repaints it frame by frame as a looping light show. Build fills
 * lamps; the LightShow routine moves show_, showTime_ and secondFraction_ forward, and Paint
 * colours the lamps by asking Lit about that state. Lit depends on its arguments alone.
 */
#include "app/retention/SpinWheelDot.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace Quorvin {
namespace {

// Degrees round the ring between lamp j and the angle `at`, 0..180.
double ArcDistance(int j, int n, double at) {
    const double lamp = 360.0 * j / n;
    // Lamp 15 of 16 stands at 337.5; with the light at 10 the difference 327.5 is over 180, so the
    // short way round, 32.5, is returned.
    const double d = std::fmod(std::abs(lamp - at), 360.0);
    return d > 180 ? 360 - d : d;
}

} // namespace

void SpinWheelDot::Build() {
    lamps.clear();
    auto* first = gameObject().GetComponent<engine::ui::Image>();
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    engine::Transform* parent = transform().parent();
    if (!first || !rect || !parent || count < 1) return;
    auto* parentRect = parent->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!parentRect) return;
    const engine::Vec2 size = rect->sizeDelta();
    for (int j = 0; j < count; ++j) {
        // The angle runs from the positive y axis towards positive x: with 16 lamps and radius
        // 400, lamp 0 is at (0, 400) and lamp 4 at (400, 0).
        const double a = 2 * std::numbers::pi * j / count;
        const engine::Vec2 at{static_cast<float>(std::sin(a) * radius),
                              static_cast<float>(std::cos(a) * radius)};
        if (j == 0) {
            rect->SetAnchoredPosition(at);
            lamps.push_back(first->Self<engine::ui::Image>());
            continue;
        }
        engine::ui::RectTransform& copy = engine::ui::CreateElement(
            world(), fmt::format("{}#{}", gameObject().name(), j), *parentRect, at, size);
        engine::ui::Image& image = copy.gameObject().AddComponent<engine::ui::Image>();
        image.SetSprite(first->sprite());
        image.SetRaycastTarget(false);
        lamps.push_back(image.Self<engine::ui::Image>());
    }
    Paint();
}

bool SpinWheelDot::Lit(Show show, double t, int j, int n, double secondFraction) {
    if (n < 1) return false;
    switch (show) {
    case Show::Blink:
        return std::fmod(t, 1.0) < 0.5;
    case Show::Arc:
        // The arc reaches 40 degrees to both sides of a point that goes round once a second; 16
        // lamps stand 22.5 apart, so at t = 0 lamps 15, 0 and 1 are lit.
        return ArcDistance(j, n, 360.0 * std::fmod(t, 1.0)) <= 40;
    case Show::Alternate:
        return (j + static_cast<int>(std::floor(t))) % 2 == 0;
    case Show::Chase: {
        const double at = 360.0 * std::fmod(t, 1.0);
        const double half = 180.0 / n;
        return ArcDistance(j, n, at) < half || ArcDistance(j, n, 360 - at) < half;
    }
    case Show::Sweep:
        // Lamp 0 is lit from the start: at 0.5 with 16 lamps the bound is 8 + 1, so lamps 0 to 8
        // are lit.
        return j < static_cast<int>(std::floor(secondFraction * n)) + 1;
    }
    return false;
}

bool SpinWheelDot::LitNow(int j) const {
    return Lit(show_, showTime_, j, static_cast<int>(lamps.size()), secondFraction_);
}

void SpinWheelDot::Paint() {
    for (size_t j = 0; j < lamps.size(); ++j)
        if (lamps[j]) lamps[j]->SetColor(LitNow(static_cast<int>(j)) ? litColor : darkColor);
}

void SpinWheelDot::Start() {
    // Until this is set OnEnable starts nothing, which keeps a first enabling before Start from
    // running two shows at once.
    started_ = true;
    StartRoutine(LightShow(), "lamp show");
}

void SpinWheelDot::OnEnable() {
    // Routines stop when the wheel hides; the show starts over when it is shown again.
    if (started_) StartRoutine(LightShow(), "lamp show");
}

engine::Routine SpinWheelDot::LightShow() {
    const Show timed[] = {Show::Blink, Show::Arc, Show::Alternate, Show::Chase};
    for (;;) {
        for (Show s : timed) {
            show_ = s;
            for (showTime_ = 0; showTime_ < kShowSeconds; showTime_ += engine().time().unscaledDeltaTime) {
                Paint();
                co_await engine::NextFrame{};
            }
        }
        // The sweep fills the ring from one whole second of the clock to the next.
        show_ = Show::Sweep;
        const double wall = engine().time().unscaledTime;
        // At 12.3 the sweep waits for 13; Paint is not called meanwhile, so the lamps keep the
        // chase's last picture.
        const double from = std::floor(wall) + 1;
        while (engine().time().unscaledTime < from)
            co_await engine::NextFrame{};
        for (double now = engine().time().unscaledTime; now < from + 1; now = engine().time().unscaledTime) {
            secondFraction_ = now - from;
            showTime_ = secondFraction_;
            Paint();
            co_await engine::NextFrame{};
        }
    }
}

} // namespace Quorvin
