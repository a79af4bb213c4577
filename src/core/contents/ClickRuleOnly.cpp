/*
 * Accepts a level rule only when its prototype data exists and has the kind "MatchClickRule".
 */
#include "core/contents/ClickRuleOnly.h"

#include "core/content/PrototypeData.h"
#include "core/session/LevelRule.h"

namespace Tessal::GameCore {

bool ClickRuleOnly::IsCompatibleWith(const LevelRule& rule) const {
    return rule.prototypeData && rule.prototypeData->kind == "MatchClickRule";
}

} // namespace Tessal::GameCore
