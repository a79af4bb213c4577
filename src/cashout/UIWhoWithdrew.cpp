#include "cashout/UIWhoWithdrew.h"

#include "cashout/RdmHelper.h"
#include "cashout/WhoWithdrewHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Quorvin {

void UIWhoWithdrew::Awake() {
    if (!textContent)
        if (auto* text = gameObject().GetComponent<engine::ui::Text>())
            textContent = text->Self<engine::ui::Text>();
}

void UIWhoWithdrew::OnDisable() {
    // A copy: completing runs onComplete, which may start this entry again and replace move_.
    engine::TweenHandle move = move_;
    if (move.IsActive()) move.Complete();
}

float UIWhoWithdrew::width() const {
    if (!textContent) return 0;
    engine::TextStyle style = textContent->style();
    style.wrap = engine::TextWrap::NoWrap;
    style.minSize = 0;
    // A box wider than any line: the width the text would take if nothing held it back.
    const engine::TextLayout layout =
        engine::LayoutText(engine().Service<engine::Fonts>(), textContent->text(), style, {1.0e6f, 1.0e6f});
    return layout.contentSize.x;
}

float UIWhoWithdrew::localX() const {
    return transform().localPosition().x;
}

void UIWhoWithdrew::showAtLocalPosX(float x, std::function<void()> onComplete) {
    engine::Transform& t = transform();
    const engine::Vec3 at = t.localPosition();
    t.SetLocalPosition({x, at.y, at.z});
    const bool cashOut = RdmHelper::isRdmEnabled;
    const auto& names = WhoWithdrewHelper::listEmail();
    engine::Random& random = engine().random();
    const std::string& name =
        names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))];
    if (textContent)
        textContent->SetText(
            WhoWithdrewHelper::entryText(name, WhoWithdrewHelper::missionAmountRedeem(cashOut),
                                         WhoWithdrewHelper::getRandomWithdrawTime(random), cashOut));
    const float target = LEFT_END - width();
    move_.Kill();
    move_ = engine::Tweens::Of(engine())
                .LocalMoveX(t, target, std::abs(x - target) / SPEED)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::TimeMode::Unscaled)
                .OnComplete(std::move(onComplete));
}

void UIWhoWithdrewTicker::showTicker() {
    last_.Reset();
    for (const engine::Ref<UIWhoWithdrew>& entry : entries)
        if (entry) startEntry(entry);
}

void UIWhoWithdrewTicker::startEntry(engine::Ref<UIWhoWithdrew> entry) {
    const float x = last_ ? last_->localX() + last_->width() + GAP : FIRST_X;
    last_ = entry;
    engine::Ref<UIWhoWithdrewTicker> self = Self<UIWhoWithdrewTicker>();
    entry->showAtLocalPosX(x, [self, entry] {
        if (self && entry) self->startEntry(entry);
    });
}

} // namespace Quorvin
