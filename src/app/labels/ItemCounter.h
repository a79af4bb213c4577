#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "meta/ItemID.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// A label showing how many of an item the current profile holds, redrawn when it is enabled and on
// every RefreshAll.
class ItemCounter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    ItemID itemID = ItemID::coin;

    // The notification every counter redraws on; other screens hear it too. A subscriber that
    // dies is dropped.
    static engine::Signal<>& refresh();
    static void RefreshAll();
    // The profile's count in decimal, "0" with no profile loaded.
    static std::string countText(ItemID item);

    void Awake() override;
    void OnEnable() override;
    void redraw();
};

} // namespace Quorvin
