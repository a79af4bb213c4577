/*
 * Turns the presentation elements of a prototype into components on the object being built. Each
 * Build function takes the owner and one element, reads the attributes and adds what it describes,
 * either to the owner, to a child found by path or to a new child. The two Register functions hand
 * these builders and the effect classes to ContentKinds under their element and kind names.
 * Elements that refer to a child by path depend on that child having been built before them.
 */
#include "core/presentation/PresentationParts.h"

#include "core/content/ContentError.h"
#include "core/content/ContentKinds.h"
#include "core/content/PrototypeData.h"
#include "core/presentation/AnimationEffect.h"
#include "core/presentation/ContentAnimator.h"
#include "core/presentation/ContentSound.h"
#include "core/presentation/ParticleBurst.h"
#include "core/presentation/ParticleEffect.h"
#include "core/presentation/SetSpriteColor.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"

#include <fmt/format.h>
#include <optional>

namespace Tessal::GameCore {

namespace {

// Treats a missing attribute and an empty one alike, as both read as an empty string; the error
// names the element and the key.
std::string Needed(const PrototypeNode& node, std::string_view key) {
    std::string value = node.String(key);
    if (value.empty()) throw ContentError(fmt::format("<{}> needs a {} attribute", node.name, key));
    return value;
}

void BuildAnimator(engine::GameObject& owner, const PrototypeNode& node) {
    // An animator the owner already has is reused, so a second one is not added beside it.
    if (!owner.GetComponent<engine::Animator>()) owner.AddComponent<engine::Animator>();
    auto& player = owner.AddComponent<ContentAnimator>();
    player.ignoreTimeScale = node.Bool("ignoreTimeScale", false);
    engine::AnimationLibrary& library = player.engine().Service<engine::AnimationLibrary>();
    for (const PrototypeNode* entry : node.Children("Clip")) {
        ContentAnimator::Clip clip{Needed(*entry, "name"), nullptr};
        // An entry that names no clip is left out, as one without a clip would be.
        if (const std::string clipName = entry->String("clip"); !clipName.empty()) {
            // A name the library does not know leaves the clip null and is only logged, so a
            // misspelt clip does not stop the object from being built, while a missing name
            // attribute throws.
            clip.clip = library.Find(clipName);
            if (!clip.clip)
                engine::Log::Warning(
                    "{}: animation \"{}\" plays clip \"{}\", which no animation file declares", owner.name(),
                    clip.name, clipName);
        }
        // The entry is added with or without a clip, so code that reads clips must expect a null
        // one.
        player.clips.push_back(std::move(clip));
    }
}

// Both kinds of entry need a name. A sound must also say which clip it plays, while a vibration
// without a duration gets 0.
void BuildSound(engine::GameObject& owner, const PrototypeNode& node) {
    auto& player = owner.AddComponent<ContentSound>();
    player.onlyDuringSession = node.Bool("onlyDuringSession", false);
    for (const PrototypeNode* entry : node.Children("Clip"))
        player.clips.push_back({Needed(*entry, "name"), Needed(*entry, "clip")});
    for (const PrototypeNode* entry : node.Children("Vibro"))
        player.vibration.push_back({Needed(*entry, "name"), entry->Int("duration", 0)});
}

// Accepts an enumerator by name or by number and casts its place in the list to E. The names must
// therefore stand in the order of the enumerators, counted from 0 without gaps: for Target, both
// "Text" and "2" give Target::Text. Unknown text gives nullopt, and the caller words the error.
template <class E>
std::optional<E> ParseEnum(const std::string& text, std::initializer_list<std::string_view> names) {
    int index = 0;
    for (std::string_view name : names) {
        if (text == name || text == std::to_string(index)) return static_cast<E>(index);
        ++index;
    }
    return std::nullopt;
}

// Walks a path such as "Body/Icon" one name at a time, first Body under the owner, then Icon under
// Body. An empty path never enters the loop and gives the owner itself; a name that is not found
// ends the walk and throws.
engine::GameObject& ChildAt(engine::GameObject& owner, const std::string& path) {
    engine::Transform* at = &owner.transform();
    std::string_view rest = path;
    while (at && !rest.empty()) {
        const size_t slash = rest.find('/');
        at = at->Find(rest.substr(0, slash));
        // Without a further slash this was the last name, and an empty rest ends the loop.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (!at)
        throw ContentError(
            fmt::format("<SetSpriteColor> names the object \"{}\", which no earlier part made", path));
    return at->gameObject();
}

void BuildSetSpriteColor(engine::GameObject& owner, const PrototypeNode& node) {
    engine::GameObject& object = ChildAt(owner, node.String("object"));
    const std::string targetText = node.String("target", "Sprite");
    const std::string actionText = node.String("action", "ChangeColor");
    auto target = ParseEnum<SetSpriteColor::Target>(
        targetText, {"Sprite", "Image", "Text", "ParticleSystem", "TrailRenderer"});
    auto action = ParseEnum<SetSpriteColor::Action>(actionText, {"ChangeColor", "ChangeSprite"});
    // Both values are checked before the component is added, so a bad one throws without leaving a
    // half-set follower on the object.
    if (!target)
        throw ContentError(fmt::format("<SetSpriteColor> has the unknown target \"{}\"", targetText));
    if (!action)
        throw ContentError(fmt::format("<SetSpriteColor> has the unknown action \"{}\"", actionText));
    auto& follower = object.AddComponent<SetSpriteColor>();
    follower.target = *target;
    follower.action = *action;
    // An entry without a colour is stored under Uncolored. Order matters for repeated colours, as
    // GetSprite takes the first match.
    for (const PrototypeNode* entry : node.Children("SpriteInfo"))
        follower.sprites.push_back({entry->Color("color", ItemColor::Uncolored), entry->String("sprite")});
}

void BuildParticles(engine::GameObject& owner, const PrototypeNode& node) {
    engine::GameObject& object =
        owner.world().CreateObject(node.String("name", "Particles"), &owner.transform());
    object.transform().SetLocalPosition({node.Float("x", 0), node.Float("y", 0), 0});
    auto& burst = object.AddComponent<ParticleBurst>();
    // The new burst's own values serve as the defaults from here on, so an attribute left out
    // keeps what ParticleBurst declares and the numbers live in one place.
    burst.sprite = node.String("sprite", burst.sprite);
    burst.count = node.Int("count", burst.count);
    burst.minSpeed = node.Float("minSpeed", burst.minSpeed);
    burst.maxSpeed = node.Float("maxSpeed", burst.maxSpeed);
    burst.minLifetime = node.Float("minLifetime", burst.minLifetime);
    burst.maxLifetime = node.Float("maxLifetime", burst.maxLifetime);
    burst.size = node.Float("size", burst.size);
    burst.endScale = node.Float("endScale", burst.endScale);
    burst.gravity = node.Float("gravity", burst.gravity);
    burst.spin = node.Float("spin", burst.spin);
    burst.sortingLayer = node.String("layer", burst.sortingLayer);
    burst.sortingOrder = node.Int("order", burst.sortingOrder);
    // Each unit of count becomes an object in Emit, hence the upper bound; 0 and 500 are both
    // accepted.
    if (burst.count < 0 || burst.count > 500)
        throw ContentError(fmt::format("<Particles> count {} is outside 0..500", burst.count));
    // The follower goes on the burst's own object, because SetSpriteColor looks for its picture
    // there. Its action stays ChangeColor, so a colour change sets the startColor of later sparks.
    if (node.Bool("colorAware", false)) {
        auto& follower = object.AddComponent<SetSpriteColor>();
        follower.target = SetSpriteColor::Target::ParticleSystem;
    }
}

} // namespace

// The names here are the element names prototypes write, so renaming one breaks the content that
// uses it.
void RegisterPresentationParts() {
    ContentKinds::RegisterPart("Animator", BuildAnimator);
    ContentKinds::RegisterPart("Sound", BuildSound);
    ContentKinds::RegisterPart("SetSpriteColor", BuildSetSpriteColor);
    ContentKinds::RegisterPart("Particles", BuildParticles);
}

void RegisterEffectKinds() {
    ContentKinds::Register<AnimationEffect>("AnimationEffect");
    ContentKinds::Register<ParticleEffect>("ParticleEffect");
}

} // namespace Tessal::GameCore
