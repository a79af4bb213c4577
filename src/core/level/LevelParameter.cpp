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
    const int color = LevelXml::ReadInt(element, "color");
    auto known = ItemColorUtils::FromInt(color);
    if (!known) throw LevelXml::Error(element, fmt::format("attribute \"color\" is not a colour: {}", color));
    p.ItemColor = *known;
    p.Text = element.text().get();
    return p;
}

} // namespace Tessal::GameCore
