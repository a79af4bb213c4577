/*
 * Shared helpers for obstacles: waiting on animations, reading picture lists, finding child
 * sprites and showing effects. The two waiting routines poll the animator once a frame and hold a
 * Ref to the content, so they notice when it dies between frames. The other helpers finish within
 * the call and report a missing part with an empty result.
 */
#include "core/contents/ObstacleTools.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IColored.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"

#include "engine/Log.h"

#include "engine/Transform.h"

#include <string>
#include <vector>

namespace Tessal::GameCore::ObstacleTools {

namespace {

bool Plays(const ISlotContent& content, std::string_view clip) {
    return content.animator && content.animator->IsPlaying(clip);
}

// Asks about each clip by name, so a content without an animator or without clips counts as idle.
bool PlaysAny(const ISlotContent& content) {
    if (!content.animator) return false;
    for (const std::string& clip : content.animator->GetClipNames())
        if (content.animator->IsPlaying(clip)) return true;
    return false;
}

} // namespace

engine::Routine PlayAndWait(ISlotContent& content, std::string_view clip) {
    engine::Ref<ISlotContent> self = content.Self<ISlotContent>();
    // The routine outlives the call, so it keeps its own copy of the name instead of a view into
    // the caller's text.
    const std::string name(clip);
    if (content.animator) content.animator->Play(name);
    if (content.sound) content.sound->Play(name);
    co_await engine::NextFrame{};
    // After a wait the content may be gone, so it is reached through self and no longer through
    // the reference parameter.
    while (self && Plays(*self, name))
        co_await engine::NextFrame{};
}

engine::Routine WhileAnimating(ISlotContent& content) {
    engine::Ref<ISlotContent> self = content.Self<ISlotContent>();
    // There is no first wait here: if nothing plays yet, the routine ends at once, so the clip
    // must be started before.
    while (self && PlaysAny(*self))
        co_await engine::NextFrame{};
}

std::vector<std::string> Pictures(const PrototypeNode& values, std::string_view list) {
    std::vector<std::string> out;
    // A missing list gives an empty result, while a child without the attribute still takes a
    // place, which keeps indexes in step with the children.
    if (const PrototypeNode* node = values.Child(list))
        for (const PrototypeNode& picture : node->children)
            out.push_back(picture.String("sprite"));
    return out;
}

engine::Ref<engine::SpriteRenderer> ChildSprite(engine::GameObject& object, std::string_view name) {
    engine::Transform* child = object.transform().Find(name);
    if (!child) return {};
    auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->Self<engine::SpriteRenderer>() : engine::Ref<engine::SpriteRenderer>();
}

engine::Ref<ILiveContent> PlayEffect(const std::string& prototype, engine::Vec3 at, ItemColor tint) {
    if (prototype.empty() || !Content::GetPrefab(prototype)) return {};
    try {
        engine::Ref<ILiveContent> effect = Content::Emit(prototype);
        if (!effect) return {};
        effect->transform().SetPosition(at);
        // The colour is set before the effect plays, so that it starts in the right tint.
        if (ItemColorUtils::IsPhysicalColor(tint)) {
            if (auto* tinted = dynamic_cast<IColored*>(effect.get())) tinted->SetColor(tint);
            RepaintSprites(effect->gameObject(), tint);
        }
        // An effect without a playable part is still returned, just not played.
        if (auto player = FindPart<IPlayableEffect>(effect->gameObject())) player->Play();
        return effect;
    } catch (const std::exception& e) {
        engine::Log::Error("effect \"{}\" not shown: {}", prototype, e.what());
        return {};
    }
}

} // namespace Tessal::GameCore::ObstacleTools
