#pragma once

#include "core/boosters/ISingleUseBooster.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

// One of its single-use boosters, drawn when it starts among those that fit the level; it acts as
// that one. It never draws a surprise (itself or another), and with nothing to draw it does nothing.
class SurpriseBooster : public ISingleUseBooster {
public:
    std::vector<engine::Ref<ISingleUseBooster>> boostersInside;
    engine::Ref<IBooster> inner;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    engine::Routine Logic() override;
    void OnKill() override;

    // The boosters it may draw in this level.
    std::vector<engine::Ref<ISingleUseBooster>> Candidates() const;

private:
    std::vector<std::string> names_;
};

} // namespace Tessal::GameCore
