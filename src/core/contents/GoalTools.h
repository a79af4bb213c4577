#pragma once

#include "engine/Ref.h"
#include "engine/Signal.h"

#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

class ILiveContent;
class ISlotContent;
class LevelGoalInfo;

// A goal parameter as an integer; a parameter the info lacks reads as 0.
int GoalParameter(const LevelGoalInfo& info, std::string_view name);

// A goal's count attribute of a saved session: a whole number from 0 up. A missing, malformed or
// negative value is logged with the goal's name and gives nothing.
std::optional<int> SavedCount(pugi::xml_node element, std::string_view attribute);

// A goal's count in a saved session under `attribute`, and read back into a goal info (a value
// SavedCount refuses leaves the info as it was).
void SaveCount(pugi::xml_node element, std::string_view attribute, int value);
void RestoreCount(pugi::xml_node element, std::string_view attribute, LevelGoalInfo& info);

// The art of a content's first picture (its prototype's, for an icon); empty when it has none.
std::string PictureOf(ILiveContent& content);

// The prototype a goal names in its data (its target, its effect); none, logged with the goal's name
// and the role, when the registry has no such prototype. An empty name asks for none.
engine::Ref<ILiveContent> GoalPrototype(const ILiveContent& goal, std::string_view role,
                                        std::string_view name);

// A goal's listener to one of the content hooks: taken once, dropped when the goal is killed (and
// with the goal's object in any case).
class ContentHookListener {
public:
    using Hook = engine::Signal<const engine::Ref<ISlotContent>&>;

    ~ContentHookListener() { Stop(); }
    void Listen(Hook& hook, const engine::Life& owner, std::function<void(ISlotContent&)> on);
    void Stop();

private:
    Hook* hook_ = nullptr;
    Hook::Id id_ = 0;
};

} // namespace Tessal::GameCore
