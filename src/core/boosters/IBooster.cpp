/*
 * Holds what boosters have in common: their settings, their animator and sound parts, and the
 * texts shown for them. Text keys are built by putting itemID into a fixed pattern and are then
 * looked up through the static `localize` hook, so itemID must be set before a key is asked for.
 */
#include "core/boosters/IBooster.h"

#include "core/content/ContentParts.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/PrototypeData.h"

namespace Tessal::GameCore {

// Each current value is handed over as the fallback for its own entry.
void IBooster::Configure(const PrototypeData& data) {
    localized = data.values.Bool("localized", localized);
    itemID = data.values.String("itemID", itemID);
    icon = data.values.String("icon", icon);
    title = data.values.String("title", title);
    description = data.values.String("description", description);
}

void IBooster::Initialize() {
    animator = FindPart<IContentAnimator>(gameObject());
    sound = FindPart<IContentSound>(gameObject());
}

// With itemID "glove", "booster/item/{0}/title" becomes "booster/item/glove/title". Only the first
// {0} is replaced, and a pattern without one comes back unchanged.
std::string IBooster::KeyOf(std::string_view pattern) const {
    std::string key(pattern);
    const size_t at = key.find("{0}");
    if (at != std::string::npos) key.replace(at, 3, itemID);
    return key;
}

// Until the game sets `localize`, the key itself is the text.
std::string IBooster::Localized(const std::string& key) {
    return localize ? localize(key) : key;
}

std::string IBooster::FirstMessageLocalizedKey() const {
    return KeyOf(firstMessageKeyFormat);
}

std::string IBooster::FirstMessage() const {
    return Localized(FirstMessageLocalizedKey());
}

std::vector<std::string> IBooster::RequriedLocalizationKeys() const {
    std::vector<std::string> keys{FirstMessageLocalizedKey()};
    // The same flag decides in ShownTitle and ShownDescription whether these two keys are looked
    // up.
    if (localized) {
        keys.push_back(KeyOf(titleLocalizationKey));
        keys.push_back(KeyOf(descriptionLocalizationKey));
    }
    return keys;
}

std::string IBooster::ShownTitle() const {
    return localized ? Localized(KeyOf(titleLocalizationKey)) : title;
}

std::string IBooster::ShownDescription() const {
    return localized ? Localized(KeyOf(descriptionLocalizationKey)) : description;
}

} // namespace Tessal::GameCore
