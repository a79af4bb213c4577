#pragma once

#include "engine/Behaviour.h"

namespace Quorvin {

// Put on a screen that must show no banner: hides it when the screen starts and again 2 and 4
// seconds later, for a banner that was still on its way up.
class BannerAdRemover : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine HideAgainLater();
};

} // namespace Quorvin
