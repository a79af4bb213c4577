#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
} // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tessal::GameCore {

class IBooster;

// One booster of the kit's booster panel: its icon, the player's stock of its item (or the empty
// mark when there is none), its title and description. It shows; pressing it does nothing.
class BoosterButton : public engine::Behaviour {
public:
    // The look every button of a panel is made from.
    struct Look {
        engine::Vec2 size{240, 330};
        float iconSize = 150;
        float counterSize = 40;
        float titleSize = 34;
        float descriptionSize = 24;
    };

    // The player's stock of an item by its name ("glove"); the game installs it. Without it every
    // stock is 0.
    static inline std::function<int(std::string_view itemID)> itemCount;
    // Raised by the game when the stock of any item changed: every button shows it anew.
    static inline engine::Signal<> onItemCountsChanged;

    engine::Ref<IBooster> booster;
    engine::Ref<engine::ui::Image> icon;
    // The stock, on its badge; the badge is hidden when there is none.
    engine::Ref<engine::ui::Text> counter;
    engine::Ref<engine::GameObject> nullCounter;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> description;

    // A button of `look` under `parent`, `centre` away from its centre, showing `shown`.
    static BoosterButton& Create(engine::World& world, engine::ui::RectTransform& parent, const Look& look,
                                 engine::Vec2 centre, engine::Ref<IBooster> shown);

    void Awake() override;
    // Shows the booster's stock, title and description as they are now.
    void Refresh();
};

} // namespace Tessal::GameCore
