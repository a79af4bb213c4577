#pragma once

#include "core/content/ILiveContent.h"

#include "engine/Math.h"
#include "engine/Routine.h"

#include <functional>

namespace Tessal::GameCore {

class ISlotContent;

// The picture of a collected content flying from the board to its goal's counter. The goal counts
// the content when the picture arrives; an effect removed before it arrives counts it all the same,
// so no collected content is ever lost.
class CollectionEffect : public ILiveContent {
public:
    // World units per second.
    float speed = 9;

    void Configure(const PrototypeData& data) override;
    void OnKill() override;

    // Shows the content's pictures in the effect, drawn from sorting order `order` up.
    void SetItem(ISlotContent& content, int order);
    // Flies to `target` (world) and calls `arrived` once, there.
    void Fly(engine::Vec3 target, std::function<void()> arrived);

private:
    engine::Routine Flight(engine::Vec3 target);
    void Arrive();

    std::function<void()> arrived_;
};

} // namespace Tessal::GameCore
