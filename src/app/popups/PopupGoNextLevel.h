#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace Quorvin {

class GodPieceDirector;

// The god the level completed, and the way on: its confirm stores the next of the ten levels and
// reloads the game scene. The back key cannot dismiss it: the level is over.
class PopupGoNextLevel : public Popup {
public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kStaySeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kMusicFadeSeconds = 0.5f;

    // The god it shows (its own copy: the god bar has already moved the shared index on).
    int godIndex = 0;
    engine::Ref<engine::GameObject> godPlace;
    engine::Ref<GodPieceDirector> god;
    engine::Ref<engine::ui::RectTransform> buttonConfirm;

    // The level after `current`: level 10 is followed by level 1.
    static int nextLevel(int current);

    void bind(LayoutBinding& layout) override;
    void Open() override;
    void setData(int index);
    // Once per showing, whatever the taps.
    void onClickConfirm();
    bool confirmed() const { return confirmed_; }
    bool onBackPress() override { return false; }

private:
    bool confirmed_ = false;
};

} // namespace Quorvin
