#pragma once

#include "core/base/ItemColor.h"
#include "core/content/IColorAwareSprite.h"

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ITintable;
}

namespace Tessal::GameCore {

// Makes one picture of its object follow a content's colour: its tint from the colour table, or
// the picture given for that colour.
class SetSpriteColor : public engine::Component, public IColorAwareSprite {
public:
    // Which kind of picture of the object it drives.
    enum class Target { Sprite = 0, Image = 1, Text = 2, ParticleSystem = 3, TrailRenderer = 4 };
    enum class Action { ChangeColor = 0, ChangeSprite = 1 };
    struct SpriteInfo {
        ItemColor color = ItemColor::Red;
        std::string sprite;
    };

    Target target = Target::Sprite;
    Action action = Action::ChangeColor;
    std::vector<SpriteInfo> sprites;

    void SetColor(ItemColor color, bool changeAlpha) override;
    // The picture of the first entry of that colour; none when there is no entry.
    std::optional<std::string> GetSprite(ItemColor color) const;

    // The driven picture's colour and art; white and empty when the object has no such picture
    // (a text has no art, and this game draws no trails).
    engine::Color color() const;
    void SetColor(engine::Color color);
    std::string sprite() const;
    void SetSprite(const std::string& name);

private:
    engine::ITintable* Picture() const;
};

} // namespace Tessal::GameCore
