#include "platform/StoreTestDialog.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

using namespace engine::ui;

namespace {

constexpr engine::Color kShade{0.02f, 0.02f, 0.05f, 0.75f};
constexpr engine::Color kSheet{0.96f, 0.95f, 0.92f, 1};
constexpr engine::Color kWarning{0.85f, 0.2f, 0.1f, 1};
constexpr engine::Color kInk{0.12f, 0.1f, 0.2f, 1};

Text& SheetLabel(engine::World& world, const char* name, RectTransform& parent, engine::Vec2 centre,
                 engine::Vec2 size, std::string text, float fontSize, engine::Color color) {
    Text& t = CreateElement(world, name, parent, centre, size).gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(fontSize);
    t.style().face = engine::FontFace::Bold;
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

Button& SheetButton(engine::World& world, const char* name, RectTransform& parent, engine::Vec2 centre,
                    const char* label, engine::Color color) {
    RectTransform& rect = CreateElement(world, name, parent, centre, {360, 130});
    rect.gameObject().AddComponent<Image>().SetColor(color);
    Button& button = rect.gameObject().AddComponent<Button>();
    RectTransform& text = CreateElement(world, "Label", rect);
    text.Stretch();
    Text& t = text.gameObject().AddComponent<Text>();
    t.SetText(label);
    t.SetFontSize(52);
    t.style().face = engine::FontFace::Bold;
    t.SetColor(engine::Color::White());
    t.SetRaycastTarget(false);
    return button;
}

} // namespace

StoreTestDialog& StoreTestDialog::Create(engine::World& world) {
    Canvas& canvas = CreateCanvas(world, "StoreTestCanvas", kSortOrder);
    world.DontDestroyOnLoad(canvas.gameObject());
    RectTransform& shade = CreateElement(world, "StoreSheet", canvas.rectTransform());
    shade.Stretch();
    shade.gameObject().AddComponent<Image>().SetColor(kShade);
    RectTransform& sheet = CreateElement(world, "Sheet", shade, {0, 0}, {900, 760});
    sheet.gameObject().AddComponent<Image>().SetColor(kSheet);
    SheetLabel(world, "Title", sheet, {0, 280}, {820, 110}, kTitle, 84, kWarning);
    SheetLabel(world, "Notice", sheet, {0, 150}, {820, 130}, kNotice, 42, kInk);
    Text& product = SheetLabel(world, "Product", sheet, {0, 10}, {820, 100}, "", 50, kInk);
    Button& buy = SheetButton(world, "ButtonBuy", sheet, {-200, -240}, "Buy (test)", {0.2f, 0.6f, 0.3f, 1});
    Button& cancel = SheetButton(world, "ButtonCancel", sheet, {200, -240}, "Cancel", {0.5f, 0.5f, 0.55f, 1});

    auto& view = canvas.gameObject().AddComponent<StoreTestDialog>();
    view.sheet_ = shade.gameObject().Self();
    view.product_ = product.Self<Text>();
    view.buy_ = buy.Self<Button>();
    view.cancel_ = cancel.Self<Button>();
    buy.onClick.AddListener(view.LifeOf(), [&view] { view.Answer(true); });
    cancel.onClick.AddListener(view.LifeOf(), [&view] { view.Answer(false); });
    shade.gameObject().SetActive(false);
    return view;
}

void StoreTestDialog::Ask(const StoreProduct& product, std::function<void(bool)> answer) {
    // A sheet still open is answered No before the next one replaces it.
    if (answer_) Answer(false);
    answer_ = std::move(answer);
    if (product_) product_->SetText(fmt::format("{}  {}", product.id, product.price));
    if (sheet_) sheet_->SetActive(true);
}

bool StoreTestDialog::shown() const {
    return sheet_ && sheet_->activeSelf();
}

std::string StoreTestDialog::productText() const {
    return product_ ? product_->text() : std::string();
}

void StoreTestDialog::Answer(bool pay) {
    if (sheet_) sheet_->SetActive(false);
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(pay);
}
