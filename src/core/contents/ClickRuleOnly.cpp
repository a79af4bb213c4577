/*
 * Accepts a rule only if its prototype data exists and has the kind "MatchClickRule"; a rule
 * without prototype data is refused.
 */
#include "core/contents/ClickRuleOnly.h"

#include "core/LevelRule.h"
#include "core/PrototypeData.h"

namespace Tessal::GameCore {

bool ClickRuleOnly::IsCompatibleWith(const LevelRule& rule) const {
    return rule.prototypeData && rule.prototypeData->kind == "MatchClickRule";
}

} // namespace Tessal::GameCore
