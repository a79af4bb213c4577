#pragma once

#include "core/base/ItemColor.h"
#include "core/base/PlayingMode.h"
#include "core/base/area.h"

#include <map>
#include <memory>
#include <optional>

namespace Tessal::GameCore {

class IChipPhysic;
class LevelDesign;
struct PrototypeData;

// What the field, the chips' motion and the presentation read of the running session and ask of
// it. The session, which is built on them, installs the hooks when the kit is assembled
// (AssembleKit); until then they see no session, as in a scene without one.
struct FieldHooks {
    // The running session is in play.
    bool (*isPlaying)() = nullptr;
    // The running rule's mode (its GetMode()).
    PlayingMode (*mode)() = nullptr;
    // Asks the running rule to switch mode (its SetMode(), which refuses unless the rule waits).
    void (*requestMode)(PlayingMode mode) = nullptr;
    // The scene's session assistant is enabled, or the scene has none.
    bool (*assistantEnabled)() = nullptr;
    // Adds points to the running session's score (its AddScorePoint()).
    void (*addScore)(int points) = nullptr;
    // The visible window of the running session; nothing without a session.
    std::optional<area> (*activeArea)() = nullptr;
    // The baked level of the running session; the session lives as long as the answer is held.
    std::shared_ptr<const LevelDesign> (*design)() = nullptr;
    // The running session's colour mask; null without a session.
    const std::map<ItemColor, ItemColor>* (*colorMask)() = nullptr;
    // The running session's chip-motion model; null without a session or a model.
    IChipPhysic* (*chipPhysic)() = nullptr;
    // The prototype data of the running rule; null without a rule.
    const PrototypeData* (*rulePrototype)() = nullptr;

    static FieldHooks installed;
};
inline FieldHooks FieldHooks::installed{};

// The running session is in play; false without a session.
inline bool SessionIsPlaying() {
    return FieldHooks::installed.isPlaying && FieldHooks::installed.isPlaying();
}
// The running rule's mode; NA without a session or a rule.
inline PlayingMode CurrentPlayingMode() {
    return FieldHooks::installed.mode ? FieldHooks::installed.mode() : PlayingMode::NA;
}
inline void RequestPlayingMode(PlayingMode mode) {
    if (FieldHooks::installed.requestMode) FieldHooks::installed.requestMode(mode);
}
// True while the scene has no session assistant.
inline bool SessionAssistantEnabled() {
    return !FieldHooks::installed.assistantEnabled || FieldHooks::installed.assistantEnabled();
}
inline void AddSessionScore(int points) {
    if (FieldHooks::installed.addScore) FieldHooks::installed.addScore(points);
}
inline std::optional<area> SessionWindow() {
    return FieldHooks::installed.activeArea ? FieldHooks::installed.activeArea() : std::nullopt;
}
inline std::shared_ptr<const LevelDesign> SessionDesign() {
    return FieldHooks::installed.design ? FieldHooks::installed.design() : nullptr;
}
inline const std::map<ItemColor, ItemColor>* SessionColorMask() {
    return FieldHooks::installed.colorMask ? FieldHooks::installed.colorMask() : nullptr;
}
inline IChipPhysic* SessionChipPhysic() {
    return FieldHooks::installed.chipPhysic ? FieldHooks::installed.chipPhysic() : nullptr;
}
inline const PrototypeData* SessionRulePrototype() {
    return FieldHooks::installed.rulePrototype ? FieldHooks::installed.rulePrototype() : nullptr;
}

} // namespace Tessal::GameCore
