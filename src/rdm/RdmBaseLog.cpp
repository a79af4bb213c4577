/*
 * Passes a line to the engine's info log while debugging is on.
 */
#include "rdm/RdmBase.h"

#include "engine/Log.h"
#include "platform/SimpleSDK.h"

namespace RdmNS {

void RdmBase::Log(std::string_view text) {
    if (SimpleSDKBase::debug) engine::Log::Info("rdm:{}", text);
}

} // namespace RdmNS
