#pragma once

#include "core/level/ILevelExtension.h"

namespace Tessal::GameCore {

// Rewrites the gravity of the field slot by slot: a slot's extension says with Bool parameters
// "Right", "Top", "Left" and "Bottom" which ways its chips fall. A slot without an extension holds
// its chip in place.
class AntiGravitation : public ILevelExtension {
public:
    void Setup(const LevelExtensionInfo& settings) override;
};

} // namespace Tessal::GameCore
