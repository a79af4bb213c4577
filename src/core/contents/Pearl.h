#pragma once

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/IGeneratedWithProbability.h"
#include "core/content/IShuffled.h"

#include "engine/Signal.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessal::GameCore {

// A pearl (what shells make of plain chips): a chip of every colour at once, so it matches with
// any; in a chain it takes on the path's colour while the path holds it.
class Pearl : public IChip,
              public IColored,
              public IDestroyable,
              public IGeneratedWithProbability,
              public IShuffled {
public:
    // Its picture, tinted with the colour of the path that holds it.
    engine::Ref<engine::SpriteRenderer> body;

    ~Pearl() override;
    void Initialize() override;
    void OnKill() override;

    ItemColor color() const override { return ItemColor::Universal; }
    // A pearl keeps every colour.
    void SetColor(ItemColor) override {}

    int destroyReward() const override { return 1; }
    engine::Routine Destroying() override;

    void OnPress() override;
    void OnUnpress() override;
    // Shows the colour of the path that holds it.
    void UpdateColor();
    // The colour its picture shows: Universal unless a path holds it.
    ItemColor shownColor() const { return shown_; }

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

private:
    void StopListening();
    void Show(ItemColor color);

    engine::Signal<>::Id listening_ = 0;
    ItemColor shown_ = ItemColor::Universal;
};

} // namespace Tessal::GameCore
