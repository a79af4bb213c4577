/*
 * Drops extra chips on the field every few moves and saves its state with the session. Each
 * Reaction counts moves down; at 0 it draws the next wait from movesPeriod and has AddChips
 * deliver, one chip at a time. Serialize and Deserizalie write and read the countdown, both ranges
 * and the prototype names as attributes of one element.
 */
#include "core/boosters/ChipsProvider.h"

#include "core/base/ItemColor.h"
#include "core/boosters/BoosterTargets.h"
#include "core/content/Content.h"
#include "core/content/ISlotContent.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <charconv>
#include <fmt/format.h>
#include <memory>

namespace Tessal::GameCore {

namespace {

// The engine's generator is reached through the field, so without a field there is none and
// callers must handle null.
engine::Random* SharedRandom() {
    FieldAssistant* field = FieldAssistant::main();
    return field ? &field->engine().random() : nullptr;
}

// Takes the number off the front of text, so that repeated calls read one number after another. A
// value too large for int gives nothing, just like text that is no number.
std::optional<int> ParseInt(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

} // namespace

int ChipsProvider::IntRange::Draw() const {
    engine::Random* random = SharedRandom();
    if (!random || max <= min) return min;
    // Range leaves out its upper end, hence the + 1: a range of 3 to 5 can give 3, 4 or 5.
    return random->Range(min, max + 1);
}

std::string ChipsProvider::IntRange::ToText() const {
    return fmt::format("{} {}", min, max);
}

// Reads what ToText writes. "3 5" is a range, while "5 3", "3" and "3 5 x" are refused: the ends
// must be in order and nothing but spaces may follow.
std::optional<ChipsProvider::IntRange> ChipsProvider::IntRange::Parse(std::string_view text) {
    const std::optional<int> low = ParseInt(text);
    const std::optional<int> high = ParseInt(text);
    if (!low || !high || *low > *high) return std::nullopt;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty()) return std::nullopt;
    return IntRange{*low, *high};
}

void ChipsProvider::DrawMoves() {
    moves = movesPeriod.Draw();
}

engine::Routine ChipsProvider::AddChips(int count) {
    // A negative count asks for a random one from chipsCount.
    if (count < 0) count = chipsCount.Draw();
    for (int i = 0; i < count; ++i) {
        // Looked up anew for each chip, because the field can go away during the pause.
        FieldAssistant* field = FieldAssistant::main();
        engine::Random* random = SharedRandom();
        if (!field || !random || prefabs.empty()) co_return;
        const engine::Ref<ISlotContent>& prototype =
            prefabs[static_cast<size_t>(random->Range(0, static_cast<int>(prefabs.size())))];
        // An empty prototype adds no chip but still uses up its turn and its pause.
        if (prototype) field->Add(prototype, nullptr, ItemColor::Unknown);
        co_await engine::WaitForSeconds(kChipPause);
    }
}

engine::Routine ChipsProvider::Reaction() {
    // With moves at 3, two reactions bring it to 2 and 1 and return; the third reaches 0 and
    // delivers.
    --moves;
    if (moves >= 1) co_return;
    // Drawn before the delivery, which spans several pauses, so the new countdown already stands
    // while the chips arrive.
    DrawMoves();
    co_await AddChips(kDeliveryChips);
}

std::function<engine::Routine()> ChipsProvider::GetReactorLogic() {
    // The session owns the provider for the whole level; the reactor runs only while it does.
    return [this] { return Reaction(); };
}

void ChipsProvider::Serialize(pugi::xml_node element) const {
    element.append_attribute("moves") = moves;
    element.append_attribute("period") = movesPeriod.ToText().c_str();
    element.append_attribute("count") = chipsCount.ToText().c_str();
    std::string names;
    for (const engine::Ref<ISlotContent>& p : prefabs) {
        if (!p) continue;
        if (!names.empty()) names += ",";
        names += p->gameObject().name();
    }
    element.append_attribute("prefabs") = names.c_str();
}

void ChipsProvider::Deserizalie(pugi::xml_node element) {
    // A missing attribute keeps the present value, and so does a missing or unreadable range
    // below.
    moves = element.attribute("moves").as_int(moves);
    for (auto [key, range] : {std::pair{"period", &movesPeriod}, std::pair{"count", &chipsCount}}) {
        const pugi::xml_attribute a = element.attribute(key);
        if (!a) continue;
        if (std::optional<IntRange> read = IntRange::Parse(a.value()))
            *range = *read;
        else
            engine::Log::Warning("saved chips provider: {} \"{}\" is no range; kept {}", key, a.value(),
                                 range->ToText());
    }
    // Unlike the values above, the list is always replaced: without the attribute it ends up
    // empty, and AddChips then adds nothing.
    prefabs.clear();
    for (const std::string& name : BoosterTargets::NameList(element.attribute("prefabs").value())) {
        if (engine::Ref<ISlotContent> p = Content::GetPrefab<ISlotContent>(name))
            prefabs.push_back(p);
        else
            engine::Log::Warning("saved chips provider: \"{}\" is no chip prototype; skipped", name);
    }
}

} // namespace Tessal::GameCore
