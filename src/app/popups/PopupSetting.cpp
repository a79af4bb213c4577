/*
 * Shows the music, sound and vibration toggles together with the support code and the links out of
 * the game. The toggles are wired by the shared helper, which also moves the kit's volumes for
 * this screen, and the remaining actions go to this popup's own methods. ShowSettings redraws from
 * the stored settings, both at the end of bind and before each opening.
 */
#include "app/popups/PopupSetting.h"

#include "app/GameSetting.h"
#include "app/ProductInfo.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "app/popups/SettingToggles.h"
#include "engine/Engine.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Text.h"
#include "platform/Links.h"

#include <string>

namespace Quorvin {

void PopupSetting::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Music and sound also move the kit's volumes here.
    BindSoundToggles(layout, engine(), KitVolumes::Also, nodeMusic, nodeSound, nodeVibration);
    textSupportLabel = layout.require<engine::ui::Text>("TextSupportLabel").Self<engine::ui::Text>();
    layout.action("privacy", [this] { onPrivacyPolicy(); });
    layout.action("otherGames", [this] { onOtherGames(); });
    layout.action("help", [this] { onHelp(); });
    layout.action("restore", [this] { onRestorePurchases(); });
    // Needs the nodes and the label bound above; it gives them the right look even before the
    // first Open.
    ShowSettings();
}

void PopupSetting::Open() {
    ShowSettings();
    Popup::Open();
}

void PopupSetting::ShowSettings() {
    ShowSoundSettings(nodeMusic.get(), nodeSound.get(), nodeVibration.get());
    // The support code replaces {0} in kSupportFormat; the tags around it set its size and colour.
    if (textSupportLabel)
        textSupportLabel->SetText(engine::FormatComposite(kSupportFormat, {GameSetting::supportUUID()}));
}

void PopupSetting::onPrivacyPolicy() {
    Links::open(ProductInfo::of(engine()).privacyPolicy);
}

void PopupSetting::onOtherGames() {
    Links::open(ProductInfo::of(engine()).otherGames);
}

std::string PopupSetting::helpLink() const {
    const ProductInfo& product = ProductInfo::of(engine());
    return Links::mailLink(product.supportMail, kSupportSubject + product.name);
}

void PopupSetting::onHelp() {
    Links::open(helpLink());
}

} // namespace Quorvin
