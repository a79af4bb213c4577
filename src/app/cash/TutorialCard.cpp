/*
 * Gives the tutorial loader a factory for this card and lets a card end only once.
 */
#include "app/cash/TutorialCard.h"

#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Quorvin {

void TutorialCard::registerKind() {
    if (findKind(kKind)) return;
    TutorialScreen::registerKind(kKind, [](engine::GameObject& object) -> TutorialScreen& {
        return object.AddComponent<TutorialCard>();
    });
}

void TutorialCard::bind(LayoutBinding& layout) {
    layout.action("end", [this] { end(); });
}

void TutorialCard::end() {
    if (ended_) return;
    ended_ = true;
    // Moved to a local first, so the callback still runs after the card is handed to Destroy.
    auto ended = std::move(onTutEndedOrSkipped);
    onTutEndedOrSkipped = nullptr;
    world().Destroy(gameObject());
    if (ended) ended();
}

} // namespace Quorvin
