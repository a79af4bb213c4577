/*
 * Helpers shared by the level goals: reading and saving their counts, finding prototypes and
 * pictures by name, and holding one subscription to a content hook. Bad data is logged and
 * answered with an empty result instead of an exception, so callers must test what they get.
 */
#include "core/contents/GoalTools.h"

#include "core/content/Content.h"
#include "core/content/ILiveContent.h"
#include "core/content/ISlotContent.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/LevelXml.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <charconv>
#include <vector>

namespace Tessal::GameCore {

// With duplicate names the first parameter wins.
int GoalParameter(const LevelGoalInfo& info, std::string_view name) {
    for (const LevelParameter& p : info.parameters)
        if (p.name == name) return p.Int();
    return 0;
}

std::optional<int> SavedCount(pugi::xml_node element, std::string_view attribute) {
    const pugi::xml_attribute a = element.attribute(std::string(attribute).c_str());
    if (!a) {
        engine::Log::Error("The saved goal {} has no {}", element.name(), attribute);
        return std::nullopt;
    }
    const std::string_view text = a.value();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a" parses as 12 but stops before the end, an empty
    // text or one too large for an int sets error, and "-1" parses but is refused as negative.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        engine::Log::Error("The saved goal {} has {}=\"{}\"; it takes a whole number from 0 up",
                           element.name(), attribute, text);
        return std::nullopt;
    }
    return value;
}

void SaveCount(pugi::xml_node element, std::string_view attribute, int value) {
    LevelXml::WriteInt(element, std::string(attribute).c_str(), value);
}

void RestoreCount(pugi::xml_node element, std::string_view attribute, LevelGoalInfo& info) {
    if (std::optional<int> saved = SavedCount(element, attribute)) info.Item(attribute).Int(*saved);
}

// Sprites without a picture are passed over, so an empty root sprite does not hide a child's art.
std::string PictureOf(ILiveContent& content) {
    std::vector<engine::SpriteRenderer*> pictures;
    content.gameObject().GetComponentsInChildren(pictures, true);
    for (const engine::SpriteRenderer* p : pictures)
        if (!p->sprite.empty()) return p->sprite;
    return {};
}

engine::Ref<ILiveContent> GoalPrototype(const ILiveContent& goal, std::string_view role,
                                        std::string_view name) {
    if (name.empty()) return {};
    engine::Ref<ILiveContent> prototype = Content::GetPrefab(name);
    if (!prototype) engine::Log::Error("{}: the {} \"{}\" is no prototype", goal.name(), role, name);
    return prototype;
}

// Holds one hook at a time: until Stop is called, further calls are ignored, even for another
// hook. The hook is kept by address, so it must outlive this listener or its Stop. Empty contents
// are not passed on.
void ContentHookListener::Listen(Hook& hook, const engine::Life& owner,
                                 std::function<void(ISlotContent&)> on) {
    if (hook_) return;
    hook_ = &hook;
    id_ = hook.AddListener(owner, [on = std::move(on)](const engine::Ref<ISlotContent>& content) {
        if (content) on(*content);
    });
}

void ContentHookListener::Stop() {
    if (hook_) hook_->RemoveListener(id_);
    // Clearing the pointer makes a second Stop do nothing, as when a goal's OnKill is followed by
    // the destructor.
    hook_ = nullptr;
    id_ = 0;
}

} // namespace Tessal::GameCore
