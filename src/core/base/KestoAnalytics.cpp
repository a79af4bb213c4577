#include "core/base/KestoAnalytics.h"

#include "engine/Engine.h"
#include "engine/LogMailbox.h"

#include <algorithm>

namespace Tessal::GameCore {

void KestoAnalytics::Awake() {
    // Lines of any thread arrive here on the main thread. No stack trace is kept with a line.
    // Only the hub in use forwards, so that a second hub alive for a while sends nothing twice.
    engine::Ref<KestoAnalytics> self = Self<KestoAnalytics>();
    engine().Service<engine::LogMailbox>().Subscribe(LifeOf(), [self](engine::LogLevel level,
                                                                      const std::string& text) {
        if (level != engine::LogLevel::Error || main() != self.get()) return;
        Event("Error",
              std::vector<std::string>{"Condition:" + text, "Stack Trace:", "Version:" + applicationVersion});
    });
    integrations.clear();
    for (const IAnalyticsIntegration::Kind& kind : IAnalyticsIntegration::allTypes()) {
        std::unique_ptr<IAnalyticsIntegration> made = kind.make ? kind.make() : nullptr;
        if (!made) continue;
        const auto saved =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const IntegrationParameters& p) { return p.typeName == kind.fullName; });
        if (saved != parameters.end()) made->Deserialize(saved->data);
        integrations.push_back(std::move(made));
    }
    for (const auto& integration : integrations)
        integration->Initialize();
}

template <class Send> void KestoAnalytics::forEachIntegration(Send send) {
    KestoAnalytics* hub = main();
    if (!hub || !hub->log_) return;
    for (const auto& integration : hub->integrations)
        send(*integration);
}

void KestoAnalytics::Event(const std::string& name) {
    forEachIntegration([&](IAnalyticsIntegration& i) { i.Event(name); });
}

void KestoAnalytics::Event(const std::string& name, float sum) {
    forEachIntegration([&](IAnalyticsIntegration& i) { i.Event(name, sum); });
}

void KestoAnalytics::Event(const std::string& name, const Segmentation& segmentation) {
    forEachIntegration([&](IAnalyticsIntegration& i) { i.Event(name, segmentation); });
}

void KestoAnalytics::Event(const std::string& name, const std::vector<std::string>& keys) {
    forEachIntegration([&](IAnalyticsIntegration& i) { i.Event(name, keys); });
}

void KestoAnalytics::Event(const std::string& name, float sum, const std::vector<std::string>& keys) {
    forEachIntegration([&](IAnalyticsIntegration& i) { i.Event(name, sum, keys); });
}

} // namespace Tessal::GameCore
