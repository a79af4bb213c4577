/*
 * Applies a colour to a sprite as a tint and, where the art name has a colour marker, as a
 * matching picture.
 */
#include "core/presentation/ColorAwareSprite.h"

#include "core/presentation/RealColors.h"

#include <cctype>

namespace Tessal::GameCore {

void ColorAwareSprite::SetColor(ItemColor color, bool changeAlpha) {
    shown = color;
    if (!sprite) return;
    engine::Color tint = RealColors::Get(color);
    if (!changeAlpha) tint.a = sprite->color.a;
    sprite->color = tint;
    const auto marker = artPattern.find("{color}");
    if (marker == std::string::npos) return;
    if (!ItemColorUtils::IsPhysicalColor(color)) {
        sprite->sprite = fallbackArt;
        return;
    }
    std::string name(ItemColorUtils::ToString(color));
    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The 7 is the length of "{color}": for red, "chip_{color}" becomes "chip_red". Replacing in a
    // copy keeps the pattern for the next change.
    sprite->sprite = std::string(artPattern).replace(marker, 7, name);
}

} // namespace Tessal::GameCore
