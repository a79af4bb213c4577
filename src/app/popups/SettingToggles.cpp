/*
 * Flips the music, sound and vibration settings and keeps the toggles of the settings screens in
 * step with them. A press reads the stored setting, stores the opposite, passes a new volume to
 * the audio objects that exist, and draws the returned value on the node. The stored setting is
 * the one source of truth, so two screens sharing these functions cannot disagree about what the
 * next press does.
 */
#include "app/popups/SettingToggles.h"

#include "app/GameSetting.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "app/sound/SoundManager.h"
#include "core/events/GameEvents.h"
#include "core/presentation/AudioAssistant.h"
#include "engine/Engine.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

// A volume in between counts as on: 0.4 turns to 0, and the next press gives 1, not 0.4.
float Flipped(float volume) {
    return volume == 0 ? 1.0f : 0.0f;
}

} // namespace

float ToggleMusic(engine::Engine& engine, KitVolumes kit) {
    const float volume = Flipped(GameSetting::music());
    GameSetting::setMusicVolume(engine.prefs(), volume);
    // The sound manager may not exist yet; the setting above is stored all the same.
    if (SoundManager* sound = SoundManager::instance()) sound->setMusicVolume(volume);
    if (kit == KitVolumes::Also)
        if (GameCore::AudioAssistant* audio = GameCore::AudioAssistant::main())
            audio->ChangeMusicVolume(volume);
    return volume;
}

float ToggleSound(engine::Engine& engine, KitVolumes kit) {
    const float volume = Flipped(GameSetting::soundFx());
    GameSetting::setSoundFxVolume(engine.prefs(), volume);
    if (SoundManager* sound = SoundManager::instance()) sound->setSoundVolume(volume);
    if (kit == KitVolumes::Also) {
        // Sent without a volume, so it has to follow the store above for a listener that reads the
        // setting to get the new one.
        GameCore::EventManager::TriggerEvent(GameCore::UpdateSoundFxVolumeEvent{});
        if (GameCore::AudioAssistant* audio = GameCore::AudioAssistant::main())
            audio->ChangeSFXVolume(volume);
    }
    return volume;
}

bool ToggleVibration(engine::Engine& engine) {
    const bool on = !GameSetting::isVibrationEnabled();
    GameSetting::setVibration(engine.prefs(), on);
    return on;
}

void ShowSoundSettings(ItemNode* music, ItemNode* sound, ItemNode* vibration) {
    // Volumes above 0 show as on, the same test the press handlers use. Null nodes are skipped, so
    // a screen may lack a toggle.
    if (music) music->setPositive(GameSetting::music() > 0);
    if (sound) sound->setPositive(GameSetting::soundFx() > 0);
    if (vibration) vibration->setPositive(GameSetting::isVibrationEnabled());
}

void BindSoundToggles(LayoutBinding& layout, engine::Engine& engine, KitVolumes kit,
                      engine::Ref<ItemNode>& music, engine::Ref<ItemNode>& sound,
                      engine::Ref<ItemNode>& vibration) {
    music = ItemNode::bind(layout, "NodeMusic").Self<ItemNode>();
    sound = ItemNode::bind(layout, "NodeSound").Self<ItemNode>();
    vibration = ItemNode::bind(layout, "NodeVibration").Self<ItemNode>();
    // The actions outlive this call, so they keep a pointer to the engine, which must outlive
    // them, and their own copies of the node references instead of the caller's variables.
    engine::Engine* e = &engine;
    layout.action("music", [e, kit, node = music] {
        const float volume = ToggleMusic(*e, kit);
        if (node) node->setPositive(volume > 0);
    });
    layout.action("sound", [e, kit, node = sound] {
        const float volume = ToggleSound(*e, kit);
        if (node) node->setPositive(volume > 0);
    });
    layout.action("vibration", [e, node = vibration] {
        const bool on = ToggleVibration(*e);
        if (node) node->setPositive(on);
    });
}

} // namespace Quorvin
