#pragma once

#include "core/base/ItemColor.h"
#include "core/presentation/IEffect.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <string>
#include <string_view>

namespace Tessal::GameCore {

// The number that floats up from a hit: its label drawn with the digit pictures, tinted with the
// hit's colour, rising and fading until it is gone.
class ScoreEffect : public IEffect {
public:
    // Position (world), points, colour, size: every score shown, for whoever follows them.
    static inline engine::Signal<engine::Vec3, int, ItemColor, float> onShow;
    // The score-effect prototype, taken on first use as the registry's first ScoreEffect.
    static inline engine::Ref<ScoreEffect> mainReference;

    std::string label;
    // Seconds on screen, world units it rises in that time, and the width of one digit.
    float lifetime = 0.9f;
    float rise = 0.8f;
    float digitWidth = 0.22f;
    int sortingOrder = 90;

    // Only points above 0 are shown.
    static void ShowScore(engine::Vec3 position, int points, ItemColor color, float size);
    // A copy of `reference` (the main one when none) at `position`, scaled to `size`, tinted with a
    // real colour and showing `text`; nothing without a prototype.
    static engine::Ref<ScoreEffect> Emit(engine::Vec3 position, std::string_view text, ItemColor color,
                                         float size, engine::Ref<ScoreEffect> reference = {});

    void SetScore(std::string_view text);
    void Configure(const PrototypeData& data) override;
    bool IsComplete() override { return elapsed_ >= lifetime; }
    void Launch() override;

private:
    // One picture per digit of the label, centred on the effect.
    void LayOutDigits();
    engine::Routine Float();

    engine::Color tint_ = engine::Color::White();
    double elapsed_ = 0;
};

} // namespace Tessal::GameCore
