#include "app/FeedbackView.h"

#include "core/rules/Feedback.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Quorvin {

using namespace engine::ui;

namespace {

// Over the board's top rows, below the god bar.
constexpr engine::Vec2 kPlace{0, 300};
constexpr engine::Vec2 kSize{1000, 220};
constexpr float kFontSize = 120;
constexpr engine::Vec2 kShadowOffset{6, -6};
constexpr engine::Color kShadowColor{0.1f, 0.05f, 0.2f, 0.85f};
constexpr std::string_view kLongLine = "LongLine";

engine::Color ColorOf(std::string_view cue) {
    if (cue == "Megamatch") return {1.0f, 0.84f, 0.3f, 1};
    if (cue == "Multimatch") return {0.55f, 0.86f, 1.0f, 1};
    if (cue == "Mix") return {1.0f, 0.58f, 0.88f, 1};
    if (cue.starts_with(kLongLine)) return {0.6f, 1.0f, 0.55f, 1};
    return engine::Color::White();
}

// The view that shows the rules' score bonuses.
const FeedbackView* scoreBonusView = nullptr;

// The words a player reads: the path rule counts its super-matches in a row after "LongLine".
std::string Wording(std::string_view cue) {
    if (!cue.starts_with(kLongLine)) return std::string(cue);
    const std::string_view count = cue.substr(kLongLine.size());
    return count.empty() || count == "1" ? std::string("Long Line") : "Long Line x" + std::string(count);
}

} // namespace

void FeedbackView::Awake() {
    using Tessal::GameCore::Feedback;
    Feedback::onPlay.AddListener(LifeOf(), [this](std::string_view cue) { Show(cue); });
    // A rule's score bonus shows its text here too, one at a time.
    engine::Ref<FeedbackView> self = Self<FeedbackView>();
    Feedback::showText = [self](std::string_view text) {
        if (self) self->Show(text);
    };
    Feedback::isShowing = [self] { return self && self->age() >= 0; };
    scoreBonusView = this;
}

void FeedbackView::OnDestroy() {
    // A view of the next scene may have taken the display over already.
    if (scoreBonusView != this) return;
    scoreBonusView = nullptr;
    Tessal::GameCore::Feedback::showText = nullptr;
    Tessal::GameCore::Feedback::isShowing = nullptr;
}

void FeedbackView::Show(std::string_view cue) {
    if (!label || cue.empty()) return;
    const std::string worded = Wording(cue);
    label->SetText(worded);
    label->SetColor(ColorOf(cue));
    if (shadow) shadow->SetText(worded);
    // A text of several lines (a score bonus's points under its word) grows down over the board,
    // not up into the buttons above it: each line past the first moves it down half a line.
    const auto extraLines = static_cast<float>(std::count(worded.begin(), worded.end(), '\n'));
    if (auto* rect = Element().GetComponent<RectTransform>())
        rect->SetAnchoredPosition({kPlace.x, kPlace.y - extraLines * kFontSize * 0.6f});
    Element().SetActive(true);
    age_ = 0;
    Apply();
}

void FeedbackView::Update() {
    if (age_ < 0) return;
    age_ += engine().time().deltaTime;
    Apply();
}

void FeedbackView::Apply() {
    if (!label) return;
    if (age_ >= kSeconds) {
        // A negative age makes Update return early until the next Show.
        age_ = -1;
        Element().SetActive(false);
        return;
    }
    // Pops past its size and settles, then fades while it drifts a little larger.
    float scale;
    // Scale climbs from 0.5 to 1.15 in the first 0.18 s, settles to 1.0 at 0.3 s, then grows to
    // about 1.05. Each branch starts at the value where the one before ends, so change their
    // constants together or the word jumps.
    if (age_ < kPopSeconds * 0.6)
        scale = 0.5f + 0.65f * static_cast<float>(age_ / (kPopSeconds * 0.6));
    else if (age_ < kPopSeconds)
        scale = 1.15f - 0.15f * static_cast<float>((age_ - kPopSeconds * 0.6) / (kPopSeconds * 0.4));
    else
        scale = 1.0f + 0.06f * static_cast<float>(age_ - kPopSeconds);
    Element().transform().SetLocalScale({scale, scale, 1});
    // At 1.0 s the word's alpha is (1.2 - 1.0) / 0.4 = 0.5 and the shadow's is 0.85 * 0.5 = 0.425,
    // so both fade in step.
    const float alpha = age_ < kFadeFrom
                            ? 1.0f
                            : static_cast<float>(std::max(0.0, (kSeconds - age_) / (kSeconds - kFadeFrom)));
    engine::Color color = label->color();
    color.a = alpha;
    label->SetColor(color);
    if (shadow) shadow->SetColor({kShadowColor.r, kShadowColor.g, kShadowColor.b, kShadowColor.a * alpha});
}

// Needs a label that is a direct child of the scaled element; Show and Apply check label before
// calling this.
engine::GameObject& FeedbackView::Element() const {
    return label->transform().parent()->gameObject();
}

FeedbackView& FeedbackView::Create(engine::World& world) {
    Canvas& canvas = CreateCanvas(world, "FeedbackCanvas", 300);
    RectTransform& element = CreateElement(world, "Cue", canvas.rectTransform());
    element.SetSizeDelta(kSize);
    element.SetAnchoredPosition(kPlace);
    auto word = [&](const char* name, engine::Vec2 offset) -> Text& {
        RectTransform& box = CreateElement(world, name, element);
        box.Stretch();
        box.SetAnchoredPosition(offset);
        Text& text = box.gameObject().AddComponent<Text>();
        text.SetFontSize(kFontSize);
        text.style().face = engine::FontFace::Bold;
        return text;
    };
    Text& back = word("Shadow", kShadowOffset);
    Text& front = word("Word", {0, 0});
    element.gameObject().SetActive(false);
    auto& view = canvas.gameObject().AddComponent<FeedbackView>();
    view.label = front.Self<Text>();
    view.shadow = back.Self<Text>();
    return view;
}

} // namespace Quorvin
