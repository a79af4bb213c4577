#pragma once

#include "core/content/ILevelRuleExclusive.h"
#include "core/content/ILiveContent.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class IContentAnimator;
class IContentSound;
class LevelRule;

// A one-off aid the player applies in a level. The booster assistant emits one from its prototype,
// initialises it and runs its Logic() to the end while the rule is in its Booster mode.
class IBooster : public ILiveContent, public ILevelRuleExclusive {
public:
    static constexpr std::string_view editLocalizationPattern = "booster/item/{0}/";
    static constexpr std::string_view titleLocalizationKey = "booster/item/{0}/title";
    static constexpr std::string_view descriptionLocalizationKey = "booster/item/{0}/description";
    static constexpr std::string_view firstMessageKeyFormat = "booster/item/{0}/1message";

    // The game's localisation table; a key without an entry reads as itself.
    static inline std::function<std::string(std::string_view key)> localize;

    bool localized = false;
    engine::Ref<IContentAnimator> animator;
    engine::Ref<IContentSound> sound;
    // The inventory item the booster stands for, by its name ("glove"): the game's payment and
    // mission hooks read it.
    std::string itemID;
    std::string icon;
    std::string title;
    std::string description;

    void Configure(const PrototypeData& data) override;
    // Finds the animator and the sound player.
    void Initialize() override;
    virtual engine::Routine Logic() = 0;

    std::string FirstMessageLocalizedKey() const;
    virtual std::string FirstMessage() const;
    // The first-message key, then, when localised, the title and description keys.
    virtual std::vector<std::string> RequriedLocalizationKeys() const;
    virtual std::vector<std::string> GetAnimationNames() const { return {}; }
    virtual std::vector<std::string> GetSoundNames() const { return {}; }
    // The title and description to show: the localised ones when `localized`.
    std::string ShownTitle() const;
    std::string ShownDescription() const;

    // Every rule unless a kind says otherwise.
    bool IsCompatibleWith(const LevelRule& /*rule*/) const override { return true; }

protected:
    // The key pattern with {0} replaced by the item name.
    std::string KeyOf(std::string_view pattern) const;
    static std::string Localized(const std::string& key);
};

} // namespace Tessal::GameCore
