#pragma once

namespace Tessal::GameCore {

// What the ingredients goal tells the ingredients: how many may be on the board at once. The goal
// kind implements it; the ingredient asks it before a generator may make one.
class IIngredientsTarget {
public:
    virtual ~IIngredientsTarget() = default;
    virtual int ActiveCount() const = 0;
};

} // namespace Tessal::GameCore
