#include "core/level/LevelParameter.h"

#include "core/level/LevelXml.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Tessal::GameCore {

int LevelParameter::Int() const {
    if (std::isnan(Float)) return 0;
    // Beyond the int range the nearest int is the end of the range (a cast would be undefined).
    const double rounded = std::nearbyint(static_cast<double>(Float));
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void LevelParameter::Serialize(pugi::xml_node into) const {
    LevelXml::WriteText(into, "name", name);
    LevelXml::WriteFloat(into, "value", Float);
    LevelXml::WriteInt2(into, "coord", Coordinate);
    LevelXml::WriteInt(into, "color", static_cast<int>(ItemColor));
    if (!Text.empty()) into.text().set(Text.c_str());
}

LevelParameter LevelParameter::Deserialize(pugi::xml_node element) {
    LevelParameter p(LevelXml::ReadText(element, "name"));
    p.Float = LevelXml::ReadFloat(element, "value");
    p.Coordinate = LevelXml::ReadInt2(element, "coord");
    // A number that is no colour shows as Red, as a colour the level cannot map does (the catalogue
    // says so once per file); it is never kept, so no colour table is read past its end.
    p.ItemColor = ItemColorUtils::FromInt(LevelXml::ReadInt(element, "color")).value_or(ItemColor::Red);
    p.Text = element.text().get();
    return p;
}

} // namespace Tessal::GameCore
