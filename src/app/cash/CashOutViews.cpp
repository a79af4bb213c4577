/*
 * Turns raw login counts into display text and a bar fill, and writes text and fills to widgets
 * that a template may leave out.
 */
#include "app/cash/CashOutViews.h"

#include "engine/text/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Quorvin {

LoginProgress LoginProgress::of(int days, int videosToday) {
    // Twelve videos today count as 10, giving "10/10" and a full slider; three give 0.3.
    const int videos = std::clamp(videosToday, 0, 10);
    LoginProgress out;
    out.askLogin = engine::FormatComposite(kAskLoginFormat, {days});
    out.videos = engine::FormatComposite(kVideosFormat, {videos});
    out.slider = static_cast<float>(videos) / 10.0f;
    return out;
}

void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetFillOf(const engine::Ref<engine::ui::Image>& bar, double fill) {
    if (bar) bar->SetFillAmount(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
}

} // namespace Quorvin
