#pragma once

#include "core/content/ILiveContent.h"
#include "core/level/LevelExtensionInfo.h"

namespace Tessal::GameCore {

// A level-wide addition to the field (anti-gravity, walls, a dialogue), emitted when the field is
// built and given its settings.
class ILevelExtension : public ILiveContent {
public:
    // The settings it was set up with; saved with the session.
    LevelExtensionInfo info;

    virtual void Setup(const LevelExtensionInfo& settings) { info = settings; }
};

} // namespace Tessal::GameCore
