#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessal::GameCore {

enum class AdType { Interstitial, Rewarded };

// One outside advert provider the kit's advertising facade can show through.
class IAdIntegration {
public:
    virtual ~IAdIntegration() = default;
    virtual std::string GetName() const = 0;
    virtual bool IsReady(AdType type) const = 0;
    // Shows one advert; `done` runs once, with whether a rewarded one was watched to its end.
    virtual void Show(AdType type, std::function<void(bool)> done) = 0;
};

// The kit's own advertising facade. The game's adverts go through its ad manager, and no provider
// is plugged in here, so on a device its requests show nothing: a caller is told at once (false)
// rather than left waiting.
class Advertising {
public:
    static void AddIntegration(std::shared_ptr<IAdIntegration> integration);
    static void RemoveIntegrations();
    // Providers with an advert of the kind ready.
    static int CountReady(AdType type);
    // Through the first provider with one ready; with none, `done(false)` at once.
    static void ShowAds(AdType type, std::function<void(bool)> done);

private:
    static std::vector<std::shared_ptr<IAdIntegration>>& integrations();
};

} // namespace Tessal::GameCore
