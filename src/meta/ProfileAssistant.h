#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/ItemID.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Tessal::GameCore {
struct UIPage;
}

namespace Quorvin {

// Opens at most once every `interval` seconds of the given clock.
class SaveLimiter {
public:
    explicit SaveLimiter(double interval) : interval_(interval) {}
    bool TryOpen(double now);

private:
    double interval_;
    double last_ = 0;
    bool opened_ = false;
};

// The profile's behaviour: loads the player's profile when it starts, makes it current, saves it
// whenever the UI shows a page, schedules the come-back reminders, and offers the lives grants and the
// development aids.
class ProfileAssistant : public engine::Behaviour {
public:
    static constexpr std::string_view kSettingsFile = "Profile.xml";
    static constexpr const char* kSaveTag = "SAVE";

    struct InitialItem {
        ItemID type;
        int32_t initialCount = 0;
    };
    // Settings (the scene's, from the resource file): start counts of items never held (the first
    // entry of a type wins), whether a first start skips the menu, and the refill time of one life in
    // minutes (the project's refilling_time).
    static inline std::vector<InitialItem> firstStartInventory;
    static inline bool firstStartMenuSkiping = true;
    static inline int refilling_time = 30;

    static ProfileAssistant* main() { return main_.get(); }

    bool isConnecting = false;
    static inline SaveLimiter saveAccess{3.0};

    // Reads the settings file of the resources into the settings above; false (logged, settings
    // unchanged) when it is missing or wrong.
    static bool LoadSettings(std::string_view xml, std::string_view source);
    static bool LoadSettings(const engine::Resources& resources);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TryToSaveProfile(const Tessal::GameCore::UIPage& page);
    bool RefuelLives();
    bool SetUnlimitedLivesHour();
    bool SetUnlimitedLivesDay();
    void ClearData();
    void UnlockAllLevels();

    // The three "IMissYou" reminders, the first three days from now.
    static void ScheduleReminders();

private:
    static inline engine::Ref<ProfileAssistant> main_;
};

} // namespace Quorvin
