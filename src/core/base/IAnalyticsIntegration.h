#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

using Segmentation = std::map<std::string, std::string, std::less<>>;

// One outside analytics service the kit's hub can feed. Only the bare event must be written; the
// other shapes fall back to it (keys become a segmentation first, a sum is dropped).
class IAnalyticsIntegration {
public:
    virtual ~IAnalyticsIntegration() = default;

    virtual void Initialize() {}
    virtual std::string GetName() const = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, float sum);
    virtual void Event(const std::string& name, const Segmentation& segmentation);
    virtual void Event(const std::string& name, const std::vector<std::string>& keys);
    virtual void Event(const std::string& name, float sum, const std::vector<std::string>& keys);
    // The integration's settings as text, and back.
    virtual std::string Serialize() const { return {}; }
    virtual void Deserialize(std::string_view /*parameters*/) {}

    // "Level Number:5" -> {"Level Number", "5"}: each key is split at its first ':'; a key with
    // none is a name with an empty value; of two keys with one name the first counts.
    static Segmentation KeysToSementation(const std::vector<std::string>& keys);

    // A kind of integration, by its full type name; `make` may give nothing.
    struct Kind {
        std::string fullName;
        std::function<std::unique_ptr<IAnalyticsIntegration>()> make;
    };
    // Every kind there is. The game plugs in none, so the hub's events reach no service.
    static std::vector<Kind>& allTypes();
};

} // namespace Tessal::GameCore
