#pragma once

#include "core/contents/ColoredBombChip.h"

namespace Tessal::GameCore {

// A coloured bomb that clears the 3 x 3 square around itself.
class SimpleBomb : public ColoredBombChip {
public:
    engine::Routine Destroying() override;
};

} // namespace Tessal::GameCore
