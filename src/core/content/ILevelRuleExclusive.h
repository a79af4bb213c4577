#pragma once

namespace Tessal::GameCore {

class LevelRule;

// Content that belongs only with some level rules.
class ILevelRuleExclusive {
public:
    virtual ~ILevelRuleExclusive() = default;
    virtual bool IsCompatibleWith(const LevelRule& rule) const = 0;
};

} // namespace Tessal::GameCore
