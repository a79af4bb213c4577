/*
 * Ties a text label to one item count of the current profile, and offers the count text and the
 * refresh signal to other code.
 */
#include "app/labels/ItemCounter.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"

namespace Quorvin {

engine::Signal<>& ItemCounter::refresh() {
    return itemCountersRefresh;
}

void ItemCounter::RefreshAll() {
    RefreshItemCounters();
}

std::string ItemCounter::countText(ItemID item) {
    CurrentUser* user = CurrentUser::main();
    return user ? std::to_string(user->Get(item)) : std::string("0");
}

void ItemCounter::Awake() {
    if (!label)
        if (auto* own = gameObject().GetComponent<engine::ui::Text>()) label = own->Self<engine::ui::Text>();
    // Subscribed once, in Awake, so the signal also reaches a disabled counter; it skips the
    // redraw, as OnEnable will do it.
    refresh().AddListener(LifeOf(), [this] {
        if (isActiveAndEnabled()) redraw();
    });
}

void ItemCounter::OnEnable() {
    redraw();
}

void ItemCounter::redraw() {
    if (label) label->SetText(countText(itemID));
}

} // namespace Quorvin
