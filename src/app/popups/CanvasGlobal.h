#pragma once

#include "app/popups/Popup.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "meta/Currency.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {
class World;
class Transform;
} // namespace engine

namespace Quorvin {

class Dialog;
class PopupCardReward;
class PopupCashOut;
class PopupInputEmail;
class PopupOrderRequest;
class Popup24hCashOut;
class PopupInputEmail24h;
class PopupRedeem24h;
class DialogListener;
class PopupCoinReward;
class PopupGoNextLevel;
class PopupRating;
class PopupSetting;
class PopupShopCoin;
class Toast;
class TransitionCover;
class TutorialScreen;

// "PopupSetting" for the class Quorvin::PopupSetting: the id a popup type opens under.
std::string PopupTypeName(const std::type_info& type);

// The root canvas every popup opens on, kept for the whole run: opening popups by type from their
// templates (each made once and reused), the toast, the one-time tutorials and the scene
// transition's cover.
class CanvasGlobal : public engine::Behaviour {
public:
    static constexpr int kSortOrder = 800; // above the level screen, below loading and transition
    static constexpr const char* kTemplateFolder = "Popups";
    static constexpr const char* kTutorialFolder = "Tutorials";

    static CanvasGlobal* instance() { return instance_.get(); }
    // The global canvas with its toast and blocker, the back-key handler and the transition cover.
    static CanvasGlobal& Create(engine::World& world);

    engine::Ref<TransitionCover> groupSceneTransition;
    engine::Ref<engine::GameObject> globalCanvas;
    engine::Ref<engine::GameObject> raycastBlocker;
    engine::Ref<Toast> toast;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> GOCache;

    void Awake() override;
    void OnDestroy() override;

    // Opens the popup of type T under `root` (the global canvas when none) from the template
    // "Popups/<id>.xml", id being `customId` or T's name. Null, and logged, when the template is
    // missing or broken or holds another kind of popup: callers check.
    template <class T>
    T* openPopupInternal(std::string_view customId = {}, engine::Transform* root = nullptr) {
        const std::string id = customId.empty() ? PopupTypeName(typeid(T)) : std::string(customId);
        Popup* popup = OpenPopup(id, root, PopupTypeName(typeid(T)),
                                 [](engine::GameObject& o) -> Popup& { return o.AddComponent<T>(); });
        T* typed = dynamic_cast<T*>(popup);
        if (popup && !typed) LogWrongType(id, PopupTypeName(typeid(T)));
        return typed;
    }
    template <class T> bool isAlreadyShown(std::string_view customId = {}) const {
        return IsShown(customId.empty() ? PopupTypeName(typeid(T)) : std::string(customId));
    }
    // Forgets the cached popup of that id (nothing for an empty or unknown id).
    void clearPopupCache(std::string_view id);

    // The openers. Those of features still to come log the missing template and return null.
    static std::shared_ptr<DialogListener>
    showDialogOneButton(const std::string& title, const std::string& content, const std::string& button);
    static std::shared_ptr<DialogListener> showDialogTwoButton(const std::string& title,
                                                               const std::string& content,
                                                               const std::string& left,
                                                               const std::string& right);
    static PopupCoinReward* showPopupCoinReward(int64_t amount);
    static PopupShopCoin* showPopupShopCoin();
    static PopupSetting* showPopupSetting();
    static PopupGoNextLevel* showPopupGoNextLevel(int godIndex);
    static Popup* showPopupLoadingBlocker();
    static PopupRating* showPopupRating();
    static PopupCardReward* showPopupCardReward();
    static Popup* showPopupDailyReward();
    static PopupCashOut* showPopupCashOutPP();
    static PopupCashOut* showPopupCashOutAM();
    static PopupInputEmail* showPopupInputEmail();
    static PopupOrderRequest* showPopupOrderRequest();
    static PopupRedeem24h* showPopupRedeem24h(Currency currency);
    static Popup24hCashOut* showPopupCashOut24h(Currency currency);
    static PopupInputEmail24h* showPopupInputEmail24h(Currency currency);
    static Popup* showPopup3DayMission();

    static void showToast(const std::string& message, float lifeTime);

    // Once per installation: false when `prefsKey` is already above 0. Otherwise true, and `delay`
    // seconds later the tutorial template "Tutorials/<resourceName>.xml" is made under `parent`
    // (the global canvas when none), given `onEndedOrSkipped`, handed to `onStart`, and only then
    // is the key stored and flushed, so a missing template or a quit during the delay keeps the
    // tutorial for next time. A second call for the same key during the delay returns false.
    static bool loadOneTimeTutorial(const std::string& prefsKey, const std::string& resourceName, float delay,
                                    engine::Transform* parent, std::function<void(TutorialScreen&)> onStart,
                                    std::function<void()> onEndedOrSkipped);

    // The global canvas's transform; null before it exists.
    static engine::Transform* instanceTransform();

private:
    using Factory = std::function<Popup&(engine::GameObject&)>;
    Popup* OpenPopup(const std::string& id, engine::Transform* root, const std::string& typeName,
                     const Factory& make);
    Popup* MakePopup(const std::string& id, engine::Transform& root, const std::string& typeName,
                     const Factory& make);
    bool IsShown(const std::string& id) const;
    static void LogWrongType(const std::string& id, const std::string& typeName);
    engine::Routine LoadTutorialLater(std::string prefsKey, std::string resourceName, float delay,
                                      engine::Ref<engine::GameObject> parent, bool parentGiven,
                                      std::function<void(TutorialScreen&)> onStart,
                                      std::function<void()> onEndedOrSkipped);

    static inline engine::Ref<CanvasGlobal> instance_;
    std::set<std::string, std::less<>> pendingTutorials_;
};

} // namespace Quorvin
