/*
 * Owns the player's profile for the life of one persistent behaviour. Awake() claims the single
 * instance and binds the store and the session hooks, Start() then reads the profile, and
 * OnDestroy() undoes this for the claiming instance only. In between, each shown page saves the
 * current user, while the lives grants and development aids act on that same user. LoadSettings()
 * stands apart and fills the static settings from XML.
 */
#include "meta/ProfileAssistant.h"

#include "core/level/LevelAssistant.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIAssistant.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/LifeSystemTask.h"
#include "meta/Localize.h"
#include "meta/PlayerRecord.h"
#include "meta/TickAttributes.h"
#include "meta/TrueTime.h"
#include "meta/UserUtils.h"
#include "platform/LocalNotifications.h"
#include "platform/SimpleSDK.h"

#include <fmt/format.h>
#include <pugixml.hpp>
#include <stdexcept>

namespace Quorvin {
namespace {

using namespace std::chrono_literals;

constexpr int kReminderCount = 3;
constexpr auto kFirstReminder = 24h * 3;
// Gaps run from the first reminder, so the three fall at 72 h, 72 h 12 s and 72 h 24 s.
constexpr auto kReminderSpacing = 12s;

// The match is exact, case included; a name outside this list gives none, which makes
// LoadSettings() fail.
std::optional<ItemID> ItemByName(std::string_view name) {
    for (ItemID item :
         {ItemID::coin, ItemID::life, ItemID::lifeslot, ItemID::extramoves, ItemID::paint, ItemID::surprise,
          ItemID::pearl, ItemID::spin, ItemID::glove, ItemID::firework, ItemID::tornado})
        if (ToString(item) == name) return item;
    return std::nullopt;
}

} // namespace

// A refused call leaves last_ alone, so steady calls cannot hold it shut: with 3 s, an opening at
// 10 refuses 12.9 and allows 13.
bool SaveLimiter::TryOpen(double now) {
    // A clock that went back (a new run) opens too.
    if (opened_ && now >= last_ && now - last_ < interval_) return false;
    opened_ = true;
    last_ = now;
    return true;
}

bool ProfileAssistant::LoadSettings(std::string_view xml, std::string_view source) {
    try {
        pugi::xml_document doc;
        if (!doc.load_buffer(xml.data(), xml.size())) throw std::runtime_error("not XML");
        pugi::xml_node root = doc.child("Profile");
        if (!root) throw std::runtime_error("no <Profile> element");
        // Everything is read into locals first, so a throw midway leaves the static settings as
        // they were.
        std::vector<InitialItem> items;
        for (pugi::xml_node node : root.children("Item")) {
            auto type = ItemByName(node.attribute("type").value());
            if (!type)
                throw std::runtime_error(
                    fmt::format("<Item type=\"{}\"> names no item", node.attribute("type").value()));
            items.push_back({*type, ReadInt32(node, "count")});
        }
        const int refill = ReadInt32(root, "refillingTime");
        bool skipMenu = root.attribute("firstStartMenuSkiping").as_bool(true);
        firstStartInventory = std::move(items);
        refilling_time = refill;
        firstStartMenuSkiping = skipMenu;
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("profile settings {}: {}; the built-in settings stay", source, e.what());
        return false;
    }
}

bool ProfileAssistant::LoadSettings(const engine::Resources& resources) {
    const std::string source = resources.Path(kSettingsFile).string();
    if (auto text = resources.LoadText(kSettingsFile)) return LoadSettings(*text, source);
    engine::Log::Error("profile settings {} missing; the built-in settings stay", source);
    return false;
}

void ProfileAssistant::Awake() {
    // A second instance destroys its own object before it touches the store or the hooks.
    if (main_ && main_.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    main_ = Self<ProfileAssistant>();
    world().DontDestroyOnLoad(gameObject());
    UserUtils::BindStore(&engine().prefs());
    InstallPlayerRecord();
}

void ProfileAssistant::Start() {
    UserUtils::deviceID = SimpleSDK::GetStaticInfo().deviceid;
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    // LifeOf() is passed along because the lambda holds a bare this.
    Tessal::GameCore::UIAssistant::onShowPage.AddListener(
        LifeOf(), [this](const Tessal::GameCore::UIPage& page) { TryToSaveProfile(page); });
    ScheduleReminders();
}

void ProfileAssistant::OnDestroy() {
    // A duplicate destroyed by Awake() ends here, so it cannot unbind the store the real instance
    // uses.
    if (main_.get() != this) return;
    // The profile goes with the store it is written to.
    RemovePlayerRecord();
    CurrentUser::SetMain(nullptr);
    UserUtils::BindStore(nullptr);
    main_.Reset();
}

void ProfileAssistant::ScheduleReminders() {
    const engine::DateTime first = engine::DateTime::UtcNow() + kFirstReminder;
    for (int i = 1; i <= kReminderCount; ++i)
        LocalNotifications::Schedule({fmt::format("IMissYou{}", i),
                                      Localize("notifications/i-miss-you-title"),
                                      Localize(fmt::format("notifications/i-miss-you-message{}", i)),
                                      first + kReminderSpacing * (i - 1)});
}

void ProfileAssistant::TryToSaveProfile(const Tessal::GameCore::UIPage& page) {
    CurrentUser* user = CurrentUser::main();
    if (isConnecting || !user) return;
    // Saved on each page, whatever the clock; the stamped save below is the limited one.
    user->Save();
    // The limiter is asked last, so an untagged page or an unknown clock does not use up its
    // opening.
    if (page.HasTag(kSaveTag) && TrueTime::IsKnown() &&
        saveAccess.TryOpen(engine().time().realtimeSinceStartup)) {
        user->lastSave = TrueTime::Now();
        user->Save();
    }
}

bool ProfileAssistant::RefuelLives() {
    CurrentUser* user = CurrentUser::main();
    return user && user->lifeSystem->Refuel();
}

bool ProfileAssistant::SetUnlimitedLivesHour() {
    CurrentUser* user = CurrentUser::main();
    return user && user->lifeSystem->SetUnlimitedLives(1);
}

bool ProfileAssistant::SetUnlimitedLivesDay() {
    CurrentUser* user = CurrentUser::main();
    return user && user->lifeSystem->SetUnlimitedLives(24);
}

// Drops the saved session along with the profile, then puts a fresh user with the same device id
// in place, so that main() is not left on the old one.
void ProfileAssistant::ClearData() {
    engine().prefs().DeleteKey(Tessal::GameCore::SessionInfo::sessionSaveKey);
    UserUtils::RemoveProfileFromDevice();
    CurrentUser::SetMain(std::make_unique<CurrentUser>(UserUtils::deviceID));
    // No level map is shown in this game's flow.
    RefreshItemCounters();
}

void ProfileAssistant::UnlockAllLevels() {
    CurrentUser* user = CurrentUser::main();
    auto* levels = Tessal::GameCore::LevelAssistant::main();
    if (!user || !levels) return;
    // Completed levels keep their score; the others get 1. One save after the loop covers them
    // all.
    for (const auto& design : levels->designs)
        user->UpdateLevelStatistic(design->number, [](User::LevelStatistic& s) {
            if (!s.complete()) s.bestScore = 1;
        });
    user->Save();
}

} // namespace Quorvin
