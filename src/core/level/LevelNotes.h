#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class LevelDesign;

// What a level document names that the content registry does not hold, and colours the level
// cannot show, one line for each name or colour. The level still plays as the format says: unknown
// contents, big objects and extensions are left out, an unknown rule gives the first rule, an
// unknown bonus none, and a colour that is none or beyond the level's colours shows as Red. Names
// are checked only while a registry runs.
std::vector<std::string> LevelNotes(const LevelDesign& design, pugi::xml_node root);

} // namespace Tessal::GameCore
