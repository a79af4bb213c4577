/*
 * Turns a content's logical sound name into an audio assistant sound and requests one shot of it;
 * the map is built on the first Play, so later edits to the list have no effect there.
 */
#include "core/presentation/ContentSound.h"

#include "core/field/FieldHooks.h"
#include "core/presentation/AudioAssistant.h"

#include <algorithm>

namespace Tessal::GameCore {

void ContentSound::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    for (const Sound& entry : clips)
        map_.emplace(entry.name, entry.clip); // the first of a repeated name is kept
}

void ContentSound::Play(std::string_view name) {
    Prepare();
    auto found = map_.find(name);
    if (found == map_.end()) return;
    if (onlyDuringSession && !SessionIsPlaying()) return;
    AudioAssistant::Shot(found->second);
}

// Reads the list and not the map, which keeps the data's order and works before the first Play.
std::vector<std::string> ContentSound::GetClipNames() const {
    std::vector<std::string> names;
    for (const Sound& entry : clips)
        if (std::find(names.begin(), names.end(), entry.name) == names.end()) names.push_back(entry.name);
    return names;
}

} // namespace Tessal::GameCore
