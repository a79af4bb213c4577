#pragma once

#include "core/base/PlayingMode.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine::ui {
class Text;
}

namespace Tessal::GameCore {
class SessionInfo;
}

namespace Quorvin {

// Until the game has its end-of-level screens: when a level is won or lost, the field goes and
// this says so for a moment, then starts the same level again, so the screen is never left empty.
class LevelEndView : public engine::Behaviour {
public:
    // How long the message stays before the level starts again (game seconds).
    static constexpr double kSeconds = 2.0;

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> detail;

    void Update() override;
    // The message is on screen (also while the level starts again, until its field is there).
    bool shown() const;

    // A canvas over the board with the (hidden) message panel.
    static LevelEndView& Create(engine::World& world);

private:
    void Watch(const std::shared_ptr<Tessal::GameCore::SessionInfo>& session);
    void Show(const Tessal::GameCore::SessionInfo& session, Tessal::GameCore::PlayingMode outcome);
    void SetShown(bool shown);

    std::weak_ptr<Tessal::GameCore::SessionInfo> watched_;
    // The watched session's loop reached YouWin or YouLose.
    bool ended_ = false;
    double shownFor_ = -1;
    int level_ = 0;
    // The session that ended, from the restart until the new level's field is there.
    std::shared_ptr<Tessal::GameCore::SessionInfo> restarting_;
};

} // namespace Quorvin
