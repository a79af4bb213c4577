#pragma once

#include "app/popups/InstanceStack.h"
#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// The level screen's coin counter. While enabled, every score point of the level (and a booster's
// payment) arrives as CointUpdateEvent and moves the balance; the level's coins reach the disk
// when the counter goes (the level's end) and when the engine flushes its stores at a pause or
// quit, so a crash loses at most the current level's unflushed coins. Coins that come from
// elsewhere (the shop, a reward) redraw every counter through refreshAll().
class CointMeta : public InstanceStack<CointMeta>,
                  public Tessal::GameCore::EventListener<Tessal::GameCore::CointUpdateEvent> {
public:
    engine::Ref<engine::ui::Text> textCoin;

    // The balance as the counter shows it ("#,##0").
    static std::string coinText();

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::CointUpdateEvent e) override;
    void redraw();
    void refresh() override { redraw(); }
};

} // namespace Quorvin
