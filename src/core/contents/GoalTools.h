#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

class ILiveContent;
class LevelGoalInfo;

// A goal parameter as an integer; a parameter the info lacks reads as 0.
int GoalParameter(const LevelGoalInfo& info, std::string_view name);

// A goal's count attribute of a saved session: a whole number from 0 up. A missing, malformed or
// negative value is logged with the goal's name and gives nothing.
std::optional<int> SavedCount(pugi::xml_node element, std::string_view attribute);

// The art of a content's first picture (its prototype's, for an icon); empty when it has none.
std::string PictureOf(ILiveContent& content);

} // namespace Tessal::GameCore
