#pragma once

#include "engine/Ref.h"

namespace engine {
class Engine;
}

namespace Quorvin {

class ItemNode;
class LayoutBinding;

// Whether a settings screen also moves the kit's own volumes (and tells the sound-volume dispatchers).
enum class KitVolumes { Also, No };

// The settings screens' toggles. Music and sound flip between 0 and 1: the setting is stored and the
// sound manager hears it at once. Each returns the new value.
float ToggleMusic(engine::Engine& engine, KitVolumes kit);
float ToggleSound(engine::Engine& engine, KitVolumes kit);
bool ToggleVibration(engine::Engine& engine);

// The three toggles' looks for the settings as they are.
void ShowSoundSettings(ItemNode* music, ItemNode* sound, ItemNode* vibration);

// Binds a settings screen's three toggles: the nodes "NodeMusic", "NodeSound", "NodeVibration" and
// the actions "music", "sound", "vibration", each flipping its setting and its node's look.
void BindSoundToggles(LayoutBinding& layout, engine::Engine& engine, KitVolumes kit,
                      engine::Ref<ItemNode>& music, engine::Ref<ItemNode>& sound,
                      engine::Ref<ItemNode>& vibration);

} // namespace Quorvin
