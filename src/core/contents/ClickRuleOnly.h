#pragma once

#include "core/content/ILevelRuleExclusive.h"

namespace Tessal::GameCore {

// Content that belongs only with the click rule (a rule whose prototype has the kind
// "MatchClickRule"): swapping never sets it off, a tap does.
class ClickRuleOnly : public ILevelRuleExclusive {
public:
    bool IsCompatibleWith(const LevelRule& rule) const override;
};

} // namespace Tessal::GameCore
