/*
 * Opens popups, a toast and one-time tutorials on one canvas that is kept across scene loads. The
 * static openers go through the file's Open helper to openPopupInternal, which calls OpenPopup;
 * that reuses the object held in GOCache for the id or has MakePopup build it from its template.
 * Layout errors are caught where a layout is built, logged and turned into a null or empty result,
 * so callers check what they get. Create must run before the openers, since they all reach the
 * canvas through the shared instance_ that Awake sets. Tutorials wait in a routine and are kept
 * from repeating by a stored preference and by pendingTutorials_.
 */
#include "app/popups/CanvasGlobal.h"

#include "app/TransitionCover.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupInputEmail.h"
#include "app/cash/PopupOrderRequest.h"
#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupInputEmail24h.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/popups/BackPressHandler.h"
#include "app/popups/Dialog.h"
#include "app/popups/LayoutBinding.h"
#include "app/popups/PopupCardReward.h"
#include "app/popups/PopupCoinReward.h"
#include "app/popups/PopupGoNextLevel.h"
#include "app/popups/PopupRating.h"
#include "app/popups/PopupSetting.h"
#include "app/popups/PopupShopCoin.h"
#include "app/popups/Toast.h"
#include "app/popups/TutorialScreen.h"
#include "app/retention/Popup3DayMission.h"
#include "app/retention/PopupDailyReward.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cxxabi.h>
#include <fmt/format.h>

namespace Quorvin {

// Cuts the demangled name after its last "::". For "Quorvin::PopupSetting" rfind gives 7, and the
// text from 9 on is "PopupSetting". A name without "::" is returned whole.
std::string PopupTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer needs std::free as its
    // deleter and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw type name stands in, so the function still returns a usable
    // string.
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace {

constexpr const char* kToastLayout = "UI/Toast.xml";

// Folder "Popups" and id "PopupSetting" give "Popups/PopupSetting.xml".
std::string TemplatePath(std::string_view folder, std::string_view id) {
    return fmt::format("{}/{}.xml", folder, id);
}

// The toast, from its own layout; a game without it shows no toasts (and says so once).
engine::Ref<Toast> MakeToast(engine::World& world, engine::ui::RectTransform& canvas) {
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), kToastLayout);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &canvas.transform());
        LayoutBinding layout(doc, built);
        built.root->SetName("Toast");
        Toast& toast = built.root->AddComponent<Toast>();
        toast.textMessage = layout.require<engine::ui::Text>("TextMessage").Self<engine::ui::Text>();
        // A layout may bring its own CanvasGroup on the root; one is added only when it does not,
        // so the toast has a group either way.
        auto* group = built.root->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &built.root->AddComponent<engine::ui::CanvasGroup>();
        // A toast never stands between the player and the game.
        group->SetBlocksRaycasts(false);
        toast.canvasGroup = group->Self<engine::ui::CanvasGroup>();
        layout.finish();
        // The toast starts inactive and waits for show().
        built.root->SetActive(false);
        return toast.Self<Toast>();
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("toast: {}; no toast will show", e.what());
        // The empty Ref is what showToast tests before it uses the toast, so a missing layout
        // costs only the messages.
        return {};
    }
}

} // namespace

// Builds the canvas object first and adds the CanvasGlobal component last, then fills in its
// references. The component's Awake decides whether this object becomes the instance, which the
// check after AddComponent relies on.
CanvasGlobal& CanvasGlobal::Create(engine::World& world) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "CanvasGlobal", kSortOrder);
    engine::GameObject& object = canvas.gameObject();
    engine::ui::RectTransform& blocker =
        engine::ui::CreateElement(world, "RaycastBlocker", canvas.rectTransform());
    blocker.Stretch();
    // Fully transparent, so the blocker shows nothing on screen even while it is active.
    blocker.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
    blocker.gameObject().SetActive(false);
    object.AddComponent<BackPressHandler>();
    CanvasGlobal& global = object.AddComponent<CanvasGlobal>();
    // When another instance already exists, Awake has marked this new object for destruction.
    // Returning the existing one here keeps a second toast and transition cover from being made.
    if (instance() != &global) return *instance();
    global.globalCanvas = object.Self();
    global.raycastBlocker = blocker.gameObject().Self();
    global.toast = MakeToast(world, canvas.rectTransform());
    global.groupSceneTransition = TransitionCover::Create(world).Self<TransitionCover>();
    // Awake ran before this reference was set, so its own Hide() was skipped and the cover has to
    // be hidden here.
    global.groupSceneTransition->Hide();
    return global;
}

// Keeps at most one instance: the first to wake registers itself and is kept across scene loads,
// and a later one destroys its own object and leaves instance_ alone.
void CanvasGlobal::Awake() {
    if (CanvasGlobal* other = instance(); other && other != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = Self<CanvasGlobal>();
    world().DontDestroyOnLoad(gameObject());
    if (groupSceneTransition) groupSceneTransition->Hide();
}

// A duplicate that Awake turned away also ends up here; the comparison stops it from clearing the
// reference to the real instance.
void CanvasGlobal::OnDestroy() {
    if (instance() == this) instance_.Reset();
}

engine::Transform* CanvasGlobal::instanceTransform() {
    CanvasGlobal* global = instance();
    return global && global->globalCanvas ? &global->globalCanvas->transform() : nullptr;
}

// Shows the popup of that id, from the cache when its object is still alive and otherwise newly
// made. The cache is keyed by id alone, so the popup returned may be of another class than
// typeName; openPopupInternal finds that out with its dynamic_cast.
Popup* CanvasGlobal::OpenPopup(const std::string& id, engine::Transform* root, const std::string& typeName,
                               const Factory& make) {
    if (!root) root = instanceTransform();
    if (!root) {
        engine::Log::Error("popup {}: there is no canvas to open it on", id);
        return nullptr;
    }
    auto cached = GOCache.find(id);
    // An entry can outlive its object, because the Ref tests false once the object is destroyed.
    // Such an entry is treated as missing and overwritten below.
    if (cached != GOCache.end() && cached->second) {
        engine::GameObject& object = *cached->second;
        // The caller may name a different root than last time, so a cached popup is moved under
        // the current one before it is shown.
        object.transform().SetParent(root, false);
        object.SetActive(true);
        Popup* popup = object.GetComponent<Popup>();
        if (popup) popup->Open();
        return popup;
    }
    Popup* popup = MakePopup(id, *root, typeName, make);
    if (!popup) return nullptr;
    // Only a popup that was built and bound completely is cached, so after a failure the next call
    // reads the template again.
    GOCache[id] = popup->gameObject().Self();
    popup->gameObject().SetActive(true);
    popup->Open();
    return popup;
}

// Builds the template under root, lets make add the popup component, then binds that component to
// the layout's elements. It neither caches nor opens the popup; OpenPopup does both.
Popup* CanvasGlobal::MakePopup(const std::string& id, engine::Transform& root, const std::string& typeName,
                               const Factory& make) {
    const std::string path = TemplatePath(kTemplateFolder, id);
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(engine(), path);
        // Checked before anything is built. A template of kind "Dialog" requested as
        // "PopupSetting" is refused here, while a template without a kind is accepted for every
        // type.
        if (!doc.kind.empty() && doc.kind != typeName)
            throw engine::ui::LayoutError(
                fmt::format("{}: the template is a {}, not a {}", doc.root.where, doc.kind, typeName));
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world(), doc, &root);
        // Kept outside the try block's scope so that the handler can destroy a half-finished
        // object when make, bind or finish throws a LayoutError.
        made = built.root;
        made->SetName(id);
        LayoutBinding layout(doc, built);
        Popup& popup = make(*made);
        popup.bind(layout);
        layout.finish();
        return &popup;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("popup {} cannot open: {}", id, e.what());
        if (made) world().DestroyImmediate(*made);
        return nullptr;
    }
}

void CanvasGlobal::LogWrongType(const std::string& id, const std::string& typeName) {
    engine::Log::Error("popup {} is cached as another kind of popup than {}", id, typeName);
}

// Asks for activeInHierarchy, so a popup that is active itself but sits under an inactive parent
// counts as not shown. Unknown ids and destroyed objects give false.
bool CanvasGlobal::IsShown(const std::string& id) const {
    auto it = GOCache.find(id);
    return it != GOCache.end() && it->second && it->second->activeInHierarchy();
}

// Drops only the cache entry. The object itself is not destroyed, and the next opening of that id
// builds a new one.
void CanvasGlobal::clearPopupCache(std::string_view id) {
    if (id.empty()) return;
    auto it = GOCache.find(id);
    if (it != GOCache.end()) GOCache.erase(it);
}

namespace {

// Common path of the static openers. An empty id makes openPopupInternal use T's own name, so
// Open<PopupSetting>() reads "Popups/PopupSetting.xml".
template <class T> T* Open(std::string_view id = {}) {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global) {
        engine::Log::Error("popup {}: there is no global canvas", id.empty() ? PopupTypeName(typeid(T)) : id);
        return nullptr;
    }
    return global->openPopupInternal<T>(id);
}

} // namespace

// Both dialog openers use the class Dialog under different ids, so each has its own template and
// its own cached object. Every call makes a new listener, which the dialog receives and the caller
// gets back; null means that no dialog opened.
std::shared_ptr<DialogListener> CanvasGlobal::showDialogOneButton(const std::string& title,
                                                                  const std::string& content,
                                                                  const std::string& button) {
    Dialog* dialog = Open<Dialog>("DialogOneButton");
    if (!dialog) return nullptr;
    auto listener = std::make_shared<DialogListener>();
    dialog->setText(title, content, button, listener);
    return listener;
}

std::shared_ptr<DialogListener> CanvasGlobal::showDialogTwoButton(const std::string& title,
                                                                  const std::string& content,
                                                                  const std::string& left,
                                                                  const std::string& right) {
    Dialog* dialog = Open<Dialog>("DialogTwoButton");
    if (!dialog) return nullptr;
    auto listener = std::make_shared<DialogListener>();
    dialog->setText(title, content, left, right, listener);
    return listener;
}

PopupSetting* CanvasGlobal::showPopupSetting() {
    return Open<PopupSetting>();
}

PopupCoinReward* CanvasGlobal::showPopupCoinReward(int64_t amount) {
    PopupCoinReward* popup = Open<PopupCoinReward>();
    // The amount is handed over after Open() has already run, on a new popup and a cached one
    // alike. The other openers that pass data keep the same order.
    if (popup) popup->setCoins(amount);
    return popup;
}

PopupShopCoin* CanvasGlobal::showPopupShopCoin() {
    return Open<PopupShopCoin>();
}

PopupGoNextLevel* CanvasGlobal::showPopupGoNextLevel(int godIndex) {
    PopupGoNextLevel* popup = Open<PopupGoNextLevel>();
    if (popup) popup->setData(godIndex);
    return popup;
}

PopupRating* CanvasGlobal::showPopupRating() {
    return Open<PopupRating>();
}

Popup* CanvasGlobal::showPopupLoadingBlocker() {
    // There is no class of its own here: the id picks the template, and the component is a plain
    // Popup, so a kind given in the template must be "Popup".
    return Open<Popup>("PopupLoadingBlocker");
}

PopupCardReward* CanvasGlobal::showPopupCardReward() {
    return Open<PopupCardReward>();
}

// The screens of features still to come open as plain popups of their ids: until a feature brings
// its class and template, the opener logs the missing template and returns null. Each feature
// replaces its opener with the typed one that also hands the popup its data.
Popup* CanvasGlobal::showPopupDailyReward() {
    return Open<PopupDailyReward>();
}
PopupCashOut* CanvasGlobal::showPopupCashOutPP() {
    PopupCashOut* list = Open<PopupCashOut>();
    // This opener and the Amazon one share one id and so one cached popup. Setting the currency at
    // each opening is what switches it; without that, the list would keep the currency of the
    // previous opening.
    if (list) list->setData(Currency::PayPal);
    return list;
}
PopupCashOut* CanvasGlobal::showPopupCashOutAM() {
    PopupCashOut* list = Open<PopupCashOut>();
    if (list) list->setData(Currency::Amazon);
    return list;
}
PopupInputEmail* CanvasGlobal::showPopupInputEmail() {
    return Open<PopupInputEmail>();
}
PopupOrderRequest* CanvasGlobal::showPopupOrderRequest() {
    return Open<PopupOrderRequest>();
}
PopupRedeem24h* CanvasGlobal::showPopupRedeem24h(Currency currency) {
    PopupRedeem24h* popup = Open<PopupRedeem24h>();
    if (popup) popup->setData(currency);
    return popup;
}
Popup24hCashOut* CanvasGlobal::showPopupCashOut24h(Currency currency) {
    Popup24hCashOut* popup = Open<Popup24hCashOut>();
    if (popup) popup->setData(currency);
    return popup;
}
PopupInputEmail24h* CanvasGlobal::showPopupInputEmail24h(Currency currency) {
    PopupInputEmail24h* popup = Open<PopupInputEmail24h>();
    if (popup) popup->setData(currency);
    return popup;
}
Popup* CanvasGlobal::showPopup3DayMission() {
    return Open<Popup3DayMission>();
}

// Static, so callers need no instance. Without a canvas or a toast the message goes to the log
// instead.
void CanvasGlobal::showToast(const std::string& message, float lifeTime) {
    CanvasGlobal* global = instance();
    if (!global || !global->toast) {
        engine::Log::Warning("toast not shown (no toast on screen): {}", message);
        return;
    }
    global->toast->show(message, lifeTime);
}

bool CanvasGlobal::loadOneTimeTutorial(const std::string& prefsKey, const std::string& resourceName,
                                       float delay, engine::Transform* parent,
                                       std::function<void(TutorialScreen&)> onStart,
                                       std::function<void()> onEndedOrSkipped) {
    CanvasGlobal* global = instance();
    if (!global) return false;
    // The key is checked before the pending set, so a tutorial already seen leaves no entry there.
    if (global->engine().prefs().GetInt(prefsKey, 0) > 0) return false;
    // insert() reports false in second when the key is already waiting, which turns away a
    // repeated call during the delay.
    if (!global->pendingTutorials_.insert(prefsKey).second) return false;
    // A Ref and not the raw pointer, because the parent may be destroyed during the delay.
    // parentGiven goes along so that an empty Ref can be told apart: no parent was named, or the
    // named one is gone.
    engine::Ref<engine::GameObject> parentRef =
        parent ? parent->gameObject().Self() : engine::Ref<engine::GameObject>{};
    global->StartRoutine(global->LoadTutorialLater(prefsKey, resourceName, delay, parentRef,
                                                   parent != nullptr, std::move(onStart),
                                                   std::move(onEndedOrSkipped)),
                         "OneTimeTutorial");
    return true;
}

// The strings and callbacks are taken by value because the routine goes on after
// loadOneTimeTutorial has returned, when references to the caller's arguments could dangle.
engine::Routine CanvasGlobal::LoadTutorialLater(std::string prefsKey, std::string resourceName, float delay,
                                                engine::Ref<engine::GameObject> parent, bool parentGiven,
                                                std::function<void(TutorialScreen&)> onStart,
                                                std::function<void()> onEndedOrSkipped) {
    // Unscaled, as every popup's time: a paused game still shows its tutorial.
    co_await engine::WaitForSecondsRealtime(delay);
    // Released on every path after the wait, including the early return and a failed load, so that
    // a later call can try again. Nothing suspends between here and the storing of the key.
    pendingTutorials_.erase(prefsKey);
    // The screen it was meant for has gone: the tutorial waits for another time.
    if (parentGiven && !parent) co_return;
    engine::Transform& under = parent ? parent->transform() : *instanceTransform();
    const std::string path = TemplatePath(kTutorialFolder, resourceName);
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(engine(), path);
        // The template's kind attribute selects the tutorial class from the registered factories,
        // so the caller names only the resource. Unlike for popups, a kind that finds no factory
        // is an error.
        const TutorialScreen::Factory* kind = TutorialScreen::findKind(doc.kind);
        if (!kind)
            throw engine::ui::LayoutError(
                fmt::format("{}: kind=\"{}\" is no tutorial screen", doc.root.where, doc.kind));
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world(), doc, &under);
        made = built.root;
        made->SetName(resourceName);
        LayoutBinding layout(doc, built);
        TutorialScreen& tutorial = (*kind)(*made);
        tutorial.bind(layout);
        layout.finish();
        // Set before onStart runs, so a tutorial that ends during that call can still report it.
        tutorial.onTutEndedOrSkipped = std::move(onEndedOrSkipped);
        // Reached only once the template is built and bound; a LayoutError before this point
        // leaves the key as it was.
        engine().prefs().SetInt(prefsKey, 1);
        engine().prefs().Save();
        if (onStart) onStart(tutorial);
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("tutorial {} cannot load: {}", resourceName, e.what());
        if (made) world().DestroyImmediate(*made);
    }
}

} // namespace Quorvin
