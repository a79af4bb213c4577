#pragma once

#include "core/boosters/IMultipleUseBooster.h"

namespace Tessal::GameCore {

// Breaks one cell: the touched coloured cell takes one hit (a layer of its block, or its chip).
class GloveBooster : public IMultipleUseBooster {
public:
    engine::Routine Logic() override;
};

} // namespace Tessal::GameCore
