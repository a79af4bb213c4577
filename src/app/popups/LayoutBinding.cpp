/*
 * Reads layout documents and ties a built template to the class that uses it. The class first
 * looks up elements, reads settings and registers handlers, and the binding records which settings
 * and actions were taken. finish() comes last: it attaches labels, compares those records with the
 * document and connects the buttons. Faults are thrown as LayoutError, which BuildOrGoWithout
 * catches to remove the half-made tree.
 */
#include "app/popups/LayoutBinding.h"

#include "engine/ui/RectTransform.h"

#include "app/labels/DinaLabel.h"
#include "app/labels/ItemCounter.h"

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ItemID.h"

#include <charconv>

#include <fmt/format.h>

namespace Quorvin {

using engine::ui::LayoutError;

namespace {

// Splits at commas, trims spaces (no other blanks) and drops empty words: " a, b,,c" gives "a",
// "b" and "c".
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        // The last word ends at the text's end, and start then becomes size + 1, which ends the
        // loop. For "a,b" start goes 0, 2, 4.
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view word = text.substr(start, comma - start);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        if (!word.empty()) out.emplace_back(word);
        start = comma + 1;
    }
    return out;
}

std::optional<float> Seconds(std::string_view text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number above 0 and at most 3600: "0.5" passes, while "5s", "0" and
    // "3601" do not. Writing !(v > 0) instead of v <= 0 also refuses NaN.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v > 0) || v > 3600)
        return std::nullopt;
    return v;
}

} // namespace

const engine::ui::LayoutReadOptions& GameLayoutOptions() {
    static const engine::ui::LayoutReadOptions options{{"key", "masks", "update", "itemCounter"}};
    return options;
}

void PlaceAsBand(engine::GameObject& root, float top, float height) {
    if (auto* rect = root.GetComponent<engine::ui::RectTransform>()) {
        // Anchored to both top corners, so a width delta of 0 means the parent's full width. With
        // the pivot on the top edge, top 100 and height 80 cover 100 to 180 under the parent's
        // top.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -top});
        rect->SetSizeDelta({0, height});
    }
}

engine::ui::LayoutDocument LoadLayout(engine::Engine& engine, std::string_view path) {
    std::optional<std::string> text = engine.resources().LoadText(path);
    if (!text) throw LayoutError(fmt::format("{}: the layout document is missing", path));
    return engine::ui::ReadLayout(*text, path, GameLayoutOptions());
}

engine::GameObject& LayoutBinding::require(std::string_view name) const {
    engine::GameObject* object = find(name);
    if (!object) Missing(name, "the element");
    return *object;
}

void LayoutBinding::Missing(std::string_view name, std::string_view what) const {
    const engine::ui::LayoutNode* node = document_.Find(name);
    // Two faults share this method: an absent element is reported with the template's name, or the
    // root's when the document has no kind; an element that exists but lacks the component is
    // reported by its own place.
    if (!node || what == "the element")
        throw LayoutError(fmt::format("{}: element \"{}\" is missing (the {} template needs it)",
                                      document_.source, name,
                                      document_.kind.empty() ? root().name() : document_.kind));
    throw LayoutError(fmt::format("{}: is not of the kind the template needs", node->where));
}

void LayoutBinding::Bad(std::string_view key, std::string_view value, std::string_view expected) const {
    throw LayoutError(
        fmt::format("{}: the setting {}=\"{}\" is not {}", document_.root.where, key, value, expected));
}

std::optional<std::string> LayoutBinding::property(std::string_view key) {
    // Recorded before the lookup and whether or not the key is there, because finish() refuses
    // each document setting that is not in this set. A setting must therefore be asked for even
    // when its value is not needed.
    read_.emplace(key);
    auto it = document_.properties.find(key);
    if (it == document_.properties.end()) return std::nullopt;
    return it->second;
}

std::optional<engine::Color> LayoutBinding::colorProperty(std::string_view key) {
    std::optional<std::string> text = property(key);
    if (!text) return std::nullopt;
    std::optional<engine::Color> color = engine::ParseColor(*text);
    if (!color) Bad(key, *text, "a colour");
    return color;
}

std::optional<bool> LayoutBinding::flagProperty(std::string_view key) {
    std::optional<std::string> text = property(key);
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    // Bad() does not return, so other spellings such as "True" or "1" end in a LayoutError.
    Bad(key, *text, "true or false");
}

void LayoutBinding::action(std::string_view name, std::function<void()> handler) {
    // A later handler under the same name replaces the earlier one, so a class that calls
    // Popup::bind first can then register its own "close".
    handlers_[std::string(name)] = std::move(handler);
}

// The game's own attributes: a localisation key or mask words make the text a live label, and an
// item makes it that item's counter.
void LayoutBinding::AttachLabels() const {
    for (const engine::ui::BuiltLayout::Made& made : built_.objects) {
        const engine::ui::LayoutNode& node = *made.node;
        // Elements without game attributes, and objects destroyed since the build, need no label.
        if (node.extras.empty() || !made.object) continue;
        if (node.kind != engine::ui::LayoutKind::Text)
            throw LayoutError(
                fmt::format("{}: only a <Text> takes {}", node.where, node.extras.begin()->first));
        engine::GameObject& object = *made.object;
        if (const std::string* item = node.Extra("itemCounter")) {
            std::optional<ItemID> id = ItemIDFromName(*item);
            if (!id) throw LayoutError(fmt::format("{}: itemCounter=\"{}\" is no item", node.where, *item));
            // It drew when it was added, before it knew its item.
            ItemCounter& counter = object.AddComponent<ItemCounter>();
            counter.itemID = *id;
            counter.redraw();
        }
        const std::string* key = node.Extra("key");
        const std::string* masks = node.Extra("masks");
        const std::string* update = node.Extra("update");
        if (!key && !masks && !update) continue;
        // The key would decide the words, so text written in the document beside it is refused as
        // ambiguous.
        if (key && !node.text.empty())
            throw LayoutError(fmt::format("{}: a text is either a key or written out, not both", node.where));
        // Made inactive so that it first draws once its settings are in.
        const bool active = object.activeSelf();
        object.SetActive(false);
        DinaLabel& label = object.AddComponent<DinaLabel>();
        label.label = object.GetComponent<engine::ui::Text>()->Self<engine::ui::Text>();
        label.localized = key != nullptr;
        if (key) label.key = *key;
        label.text = node.text;
        if (masks) label.masks = SplitWords(*masks);
        if (update) {
            std::optional<float> seconds = Seconds(*update);
            if (!seconds)
                throw LayoutError(
                    fmt::format("{}: update=\"{}\" is not a number of seconds", node.where, *update));
            label.update = true;
            label.delay = *seconds;
        }
        // Restores the earlier state rather than switching on, so a text that was inactive stays
        // inactive.
        object.SetActive(active);
    }
}

// Call it once all settings are read and all handlers registered; whatever is taken later comes
// too late for these checks.
void LayoutBinding::finish() {
    AttachLabels();
    for (const auto& [key, value] : document_.properties)
        if (!read_.contains(key))
            throw LayoutError(
                fmt::format("{}: the template has no setting \"{}\"", document_.root.where, key));
    for (const engine::ui::BuiltLayout::Action& a : built_.actions) {
        // Only the document's side is checked: a button without a handler is an error, but a
        // handler without a button is ignored. Dialog relies on this when it registers "right" for
        // one-button templates too.
        auto it = handlers_.find(a.node->action);
        if (it == handlers_.end())
            throw LayoutError(fmt::format("{}: no action is named \"{}\"", a.node->where, a.node->action));
        // The handler is not moved out of the map, so several buttons may name the same action.
        // The listener is tied to the button's life.
        if (a.button) a.button->onClick.AddListener(a.button->LifeOf(), it->second);
    }
}

} // namespace Quorvin
