#pragma once

#include "engine/Math.h"

#include <optional>
#include <string_view>

namespace engine {

// The size an SVG document declares: its width and height (plain numbers or "px"), else its
// viewBox's. Empty when it declares neither or is no SVG.
std::optional<Vec2> SvgSize(std::string_view document);

} // namespace engine
