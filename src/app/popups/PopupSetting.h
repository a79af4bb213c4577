#pragma once

#include "app/popups/Popup.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace Quorvin {

class ItemNode;

// The three sound settings as toggles, and how to reach us: privacy policy, our other games, a mail
// to support (with the support code shown), restoring purchases.
class PopupSetting : public Popup {
public:
    static constexpr const char* kSupportFormat = "Support Code\n<size=28><color=#34418F>{0}</color></size>";
    static constexpr const char* kSupportSubject = "Need support in ";

    engine::Ref<ItemNode> nodeMusic;
    engine::Ref<ItemNode> nodeSound;
    engine::Ref<ItemNode> nodeVibration;
    engine::Ref<engine::ui::Text> textSupportLabel;

    void bind(LayoutBinding& layout) override;
    // The toggles show the settings as they are now (another screen may have changed them).
    void Open() override;

    void onPrivacyPolicy();
    void onOtherGames();
    void onHelp();
    void onRestorePurchases() {}

    // The support mail's address, with the escaped subject.
    std::string helpLink() const;

private:
    void ShowSettings();
};

} // namespace Quorvin
