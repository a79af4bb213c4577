#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace Quorvin {

// When the level catalogue cannot start a level, or a started level cannot build its field, says
// so on screen with the file and the reason, instead of leaving an empty board.
class LevelErrorView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    void Update() override;

    // A canvas with the (hidden) message panel; the view shows it once an error is known.
    static LevelErrorView& Create(engine::World& world);
};

} // namespace Quorvin
