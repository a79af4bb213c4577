/*
 * Builds a booster's button out of UI elements and keeps it in step with the player's stock.
 * Create lays out the icon, badge, empty mark and two texts from the look's sizes, adds the
 * component last and hands it references to those parts. Refresh then fills them from the booster,
 * and runs again whenever the game raises onItemCountsChanged.
 */
#include "core/boosters/BoosterButton.h"

#include "core/boosters/IBooster.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tessal::GameCore {

namespace {

engine::ui::Text& Label(engine::World& world, engine::ui::RectTransform& parent, std::string name,
                        engine::Vec2 centre, engine::Vec2 size, float fontSize, engine::TextWrap wrap) {
    engine::ui::RectTransform& rect = engine::ui::CreateElement(world, std::move(name), parent, centre, size);
    engine::ui::Text& text = rect.gameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(fontSize);
    text.style().wrap = wrap;
    // A long title or description shrinks rather than spill out of the button.
    text.style().minSize = fontSize * 0.6f;
    // The text lies over the button and must not catch the presses meant for it.
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

// Positions are measured from the button's centre with y upward. Without a booster the button is
// still built, under the name "ButtonBooster", and keeps its empty parts because Refresh returns
// early.
BoosterButton& BoosterButton::Create(engine::World& world, engine::ui::RectTransform& parent,
                                     const Look& look, engine::Vec2 centre, engine::Ref<IBooster> shown) {
    const std::string name = shown ? shown->name() : std::string("Booster");
    engine::ui::RectTransform& root =
        engine::ui::CreateElement(world, "Button" + name, parent, centre, look.size);
    root.gameObject().AddComponent<engine::ui::Image>().SetSprite("counter_slot");
    root.gameObject().AddComponent<engine::ui::Button>();

    // In the default look top is 165, so the icon's centre is at 165 - 20 - 75 = 70 and it spans
    // 145 down to -5.
    const float top = look.size.y / 2;
    engine::ui::RectTransform& iconRect = engine::ui::CreateElement(
        world, "Icon", root, {0, top - 20 - look.iconSize / 2}, {look.iconSize, look.iconSize});
    engine::ui::Image& picture = iconRect.gameObject().AddComponent<engine::ui::Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);

    // The stock sits on a dark badge at the icon's lower right corner; the empty mark takes its
    // place at 0.
    const engine::Vec2 badge{look.iconSize / 2 - 10, top - 20 - look.iconSize + 20};
    engine::ui::RectTransform& badgeRect =
        engine::ui::CreateElement(world, "CounterBadge", root, badge, {90, 56});
    engine::ui::Image& badgeBack = badgeRect.gameObject().AddComponent<engine::ui::Image>();
    badgeBack.SetSprite("counter_slot");
    badgeBack.SetRaycastTarget(false);
    engine::ui::Text& count =
        Label(world, badgeRect, "Counter", {0, 0}, {80, 50}, look.counterSize, engine::TextWrap::NoWrap);
    count.style().face = engine::FontFace::Bold;
    engine::ui::RectTransform& none = engine::ui::CreateElement(world, "NullCounter", root, badge, {56, 56});
    none.gameObject().AddComponent<engine::ui::Image>().SetSprite("button_close");

    // The texts start 20 below the icon. In the default look this is -25, which puts the title's
    // centre at -42 and the description's at -93.
    const float below = top - 40 - look.iconSize;
    engine::ui::Text& heading =
        Label(world, root, "Title", {0, below - look.titleSize / 2}, {look.size.x - 24, look.titleSize + 10},
              look.titleSize, engine::TextWrap::NoWrap);
    heading.style().face = engine::FontFace::Bold;
    engine::ui::Text& about = Label(
        world, root, "Description", {0, below - look.titleSize - 10 - look.descriptionSize},
        {look.size.x - 24, look.descriptionSize * 2 + 10}, look.descriptionSize, engine::TextWrap::Wrap);

    // Added once all the parts exist. Awake only subscribes, so the first picture comes from the
    // Refresh below, after the references are set.
    BoosterButton& button = root.gameObject().AddComponent<BoosterButton>();
    button.booster = std::move(shown);
    button.icon = picture.Self<engine::ui::Image>();
    button.counter = count.Self<engine::ui::Text>();
    button.nullCounter = none.gameObject().Self();
    button.title = heading.Self<engine::ui::Text>();
    button.description = about.Self<engine::ui::Text>();
    button.Refresh();
    return button;
}

void BoosterButton::Awake() {
    // LifeOf() ties the listener to this button, so a signal raised after its end does not reach
    // the captured this.
    onItemCountsChanged.AddListener(LifeOf(), [this] { Refresh(); });
}

// Each part is checked by itself, so a button made with only some of them still shows those.
void BoosterButton::Refresh() {
    if (!booster) return;
    const int stock = itemCount ? itemCount(booster->itemID) : 0;
    if (icon) {
        icon->SetSprite(booster->icon);
        // A booster without a picture shows none rather than a blank square.
        icon->gameObject().SetActive(!booster->icon.empty());
    }
    if (counter) {
        counter->SetText(std::to_string(stock));
        // The badge is the counter's parent, so hiding it takes its background away together with
        // the number. The empty mark below uses the opposite condition: a stock of 3 shows only
        // the badge, 0 or less only the mark.
        if (engine::Transform* badge = counter->transform().parent())
            badge->gameObject().SetActive(stock > 0);
    }
    if (nullCounter) nullCounter->SetActive(stock <= 0);
    if (title) title->SetText(booster->ShownTitle());
    if (description) description->SetText(booster->ShownDescription());
}

} // namespace Tessal::GameCore
