#include "core/LevelRule.h"

#include "core/PrototypeData.h"

namespace Tessal::GameCore {

void LevelRule::Configure(const PrototypeData& data) {
    soundTrack = data.values.String("soundTrack", soundTrack);
}

} // namespace Tessal::GameCore
