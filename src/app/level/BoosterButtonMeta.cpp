/*
 * Turns a press on a priced button into the session's chosen booster. setType must have found the
 * booster's info first, as onClick does nothing without it. Every check comes before the session
 * is written, so a refused press leaves the session as it was.
 */
#include "app/level/BoosterButtonMeta.h"

#include "app/level/BoosterPanelMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "core/boosters/IBooster.h"
#include "core/content/Content.h"
#include "core/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

namespace Quorvin {

void BoosterButtonMeta::setType(BoosterType type) {
    boosterType = type;
    info = BoosterHelper::findBooster(type);
    if (textPrice && info) textPrice->SetText(engine::FormatNumber(info->price, "#,##0"));
}

void BoosterButtonMeta::onClick() {
    if (!info) return;
    // One booster at a time: a second press while one waits for its target chooses nothing.
    if (panel && panel->usingBooster) return;
    // This copy keeps the session alive for the whole call.
    const std::shared_ptr<Tessal::GameCore::SessionInfo> session = Tessal::GameCore::SessionInfo::current;
    if (!session) return;
    if (!BoosterHelper::canAfford(*info)) {
        CanvasGlobal::showToast(kNotEnough, kToastSeconds);
        return;
    }
    // Kept after the first success; a failed lookup is tried again on the next press.
    if (!booster) booster = Tessal::GameCore::Content::GetPrefab<Tessal::GameCore::IBooster>(boosterName);
    if (!booster) {
        engine::Log::Error("booster button: \"{}\" is no booster prototype", boosterName);
        return;
    }
    session->mBooster = booster;
    session->boosterSelected = true;
    if (panel) panel->setUsingBooster(*info);
}

} // namespace Quorvin
