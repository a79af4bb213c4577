/*
 * Shows points as a row of digit pictures that rises and fades. ShowScore announces the score and
 * passes it to Emit, which copies a prototype, places and tints it, lays out its digits and plays
 * it. Launch starts the Float routine, which advances elapsed_, the clock that IsComplete also
 * reads. The tint must be set before the digits are laid out, because each picture takes its
 * colour when it is made.
 */
#include "core/contents/ScoreEffect.h"

#include "core/content/Content.h"
#include "core/content/PrototypeData.h"
#include "core/presentation/RealColors.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace Tessal::GameCore {

void ScoreEffect::ShowScore(engine::Vec3 position, int points, ItemColor color, float size) {
    if (points <= 0) return;
    // Listeners hear of the score before the picture is made, so they get it even when Emit shows
    // nothing.
    onShow.Invoke(position, points, color, size);
    Emit(position, std::to_string(points), color, size);
}

engine::Ref<ScoreEffect> ScoreEffect::Emit(engine::Vec3 position, std::string_view text, ItemColor color,
                                           float size, engine::Ref<ScoreEffect> reference) {
    if (!reference) {
        // Looked up once and kept for later calls; while the lookup finds nothing, each call tries
        // again.
        if (!mainReference)
            mainReference = Content::GetPrefab<ScoreEffect>(std::function<bool(ScoreEffect&)>{});
        reference = mainReference;
    }
    if (!reference) return {};
    engine::Ref<ScoreEffect> made;
    // A copy that throws is logged and yields an empty reference, so a failed picture does not
    // interrupt the caller.
    try {
        made = Content::Emit<ScoreEffect>(engine::RefCast<ILiveContent>(reference));
    } catch (const std::exception& e) {
        engine::Log::Error("score effect not shown: {}", e.what());
    }
    if (!made) return {};
    made->transform().SetPosition(position);
    made->transform().SetLocalScale({size, size, size});
    if (ItemColorUtils::IsPhysicalColor(
            color)) // Lightened, so that a dark colour still reads over the board.
        made->tint_ = engine::Color::Lerp(engine::Color::White(), RealColors::Get(color), 0.45f);
    // Comes after the tint, which LayOutDigits copies into each new picture.
    made->SetScore(text);
    made->Play();
    return made;
}

void ScoreEffect::Configure(const PrototypeData& data) {
    IEffect::Configure(data);
    lifetime = data.values.Float("lifetime", lifetime);
    rise = data.values.Float("rise", rise);
    digitWidth = data.values.Float("digitWidth", digitWidth);
    sortingOrder = data.values.Int("sortingOrder", sortingOrder);
}

void ScoreEffect::SetScore(std::string_view text) {
    label = std::string(text);
    LayOutDigits();
}

void ScoreEffect::LayOutDigits() {
    // Digits of an earlier label go first, so SetScore can be called again. Only children named
    // "Digit" are removed; other children stay.
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == "Digit") world().Destroy(child->gameObject());
    std::string digits;
    // Characters other than digits are dropped: "+50" is drawn as 5 and 0.
    for (char c : label)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Half the distance between the first and last digit centres, to the left. Three digits of
    // width 0.22 stand at -0.22, 0 and 0.22.
    const float start = -digitWidth * static_cast<float>(digits.size() - 1) / 2;
    for (size_t i = 0; i < digits.size(); ++i) {
        engine::GameObject& digit = world().CreateObject("Digit", &transform());
        digit.transform().SetLocalPosition({start + digitWidth * static_cast<float>(i), 0, 0});
        auto& picture = digit.AddComponent<engine::SpriteRenderer>(std::string("digit_") + digits[i]);
        picture.size = {digitWidth * 1.1f, digitWidth * 1.36f};
        picture.sortingOrder = sortingOrder;
        picture.color = tint_;
    }
}

void ScoreEffect::Launch() {
    PlayLaunchClip();
    StartRoutine(Float(), "Float");
}

engine::Routine ScoreEffect::Float() {
    const engine::Vec3 from = transform().position();
    // A lifetime of 0 never enters the loop, so the division below does not meet it.
    while (elapsed_ < lifetime) {
        co_await engine::NextFrame{};
        elapsed_ += engine().time().deltaTime;
        // Capped at 1, so a long last frame does not carry the number above its full rise.
        const float t = static_cast<float>(std::min(elapsed_ / lifetime, 1.0));
        transform().SetPosition({from.x, from.y + rise * t, from.z});
        // Full for the first half, then fading out.
        const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
        for (engine::Transform* child : transform().children())
            if (auto* picture = child->gameObject().GetComponent<engine::SpriteRenderer>()) {
                engine::Color c = tint_;
                // Scales the tint's own alpha, starting from tint_ each frame so the fading does
                // not compound.
                c.a *= alpha;
                picture->color = c;
            }
    }
}

} // namespace Tessal::GameCore
