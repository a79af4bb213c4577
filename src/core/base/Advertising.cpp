#include "core/base/Advertising.h"

namespace Tessal::GameCore {

std::vector<std::shared_ptr<IAdIntegration>>& Advertising::integrations() {
    static std::vector<std::shared_ptr<IAdIntegration>> list;
    return list;
}

void Advertising::AddIntegration(std::shared_ptr<IAdIntegration> integration) {
    if (integration) integrations().push_back(std::move(integration));
}

void Advertising::RemoveIntegrations() {
    integrations().clear();
}

int Advertising::CountReady(AdType type) {
    int ready = 0;
    for (const auto& integration : integrations())
        if (integration->IsReady(type)) ++ready;
    return ready;
}

void Advertising::ShowAds(AdType type, std::function<void(bool)> done) {
    for (const auto& integration : integrations()) {
        if (!integration->IsReady(type)) continue;
        // The provider may remove itself from the list while it shows: hold it.
        std::shared_ptr<IAdIntegration> held = integration;
        held->Show(type, std::move(done));
        return;
    }
    if (done) done(false);
}

} // namespace Tessal::GameCore
