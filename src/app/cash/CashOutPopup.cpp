/*
 * Collects the numbered icon nodes when the layout is bound, switches them by currency, and closes
 * the popup through a delayed routine.
 */
#include "app/cash/CashOutPopup.h"

#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>

namespace Quorvin {

void CashOutPopup::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Numbering must have no gap: with nodes 0, 1 and 3, the search ends at 2 and 3 is never
    // bound.
    for (int i = 0;; ++i) {
        const std::string name = "NodePPAM" + std::to_string(i);
        if (!layout.find(name)) break;
        listNodePPAM.push_back(ItemNode::bind(layout, name.c_str()).Self<ItemNode>());
    }
}

void CashOutPopup::showCurrency() {
    for (const engine::Ref<ItemNode>& node : listNodePPAM)
        if (node) node->setPositive(currency == Currency::PayPal);
}

void CashOutPopup::closeAfterSubmit() {
    if (closeLater_.IsRunning() || closing()) return;
    closeLater_ = StartRoutine(CloseLater(), "close after submit");
}

engine::Routine CashOutPopup::CloseLater() {
    co_await engine::WaitForSecondsRealtime(kCloseAfterSubmit);
    // Something else may have started the close during the wait.
    if (!closing()) Close();
}

void CashOutPopup::disablePopup() {
    world().Destroy(gameObject());
}

} // namespace Quorvin
