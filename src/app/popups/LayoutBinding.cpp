#include "app/popups/LayoutBinding.h"

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace Quorvin {

using engine::ui::LayoutError;

const engine::ui::LayoutReadOptions& GameLayoutOptions() {
    static const engine::ui::LayoutReadOptions options{{"key", "masks", "update", "itemCounter"}};
    return options;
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
    Bad(key, *text, "true or false");
}

void LayoutBinding::action(std::string_view name, std::function<void()> handler) {
    handlers_[std::string(name)] = std::move(handler);
}

void LayoutBinding::finish() {
    for (const auto& [key, value] : document_.properties)
        if (!read_.contains(key))
            throw LayoutError(
                fmt::format("{}: the template has no setting \"{}\"", document_.root.where, key));
    for (const engine::ui::BuiltLayout::Action& a : built_.actions) {
        auto it = handlers_.find(a.node->action);
        if (it == handlers_.end())
            throw LayoutError(fmt::format("{}: no action is named \"{}\"", a.node->where, a.node->action));
        if (a.button) a.button->onClick.AddListener(a.button->LifeOf(), it->second);
    }
}

} // namespace Quorvin
