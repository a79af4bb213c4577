/*
 * Reads the wheel's prizes from XML, draws one by weight and pays it into the current user's
 * inventory. ReadRewards turns the document into a list and SetRewards stores it with fresh
 * indexes; EmitReward then draws from that stored list through TotalWeight and Pick. Both of these
 * read weights through UsableWeight, so the range of the random number and the walk that uses it
 * up agree on which prizes count.
 */
#include "app/retention/SpinWheelAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "meta/CurrentUser.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace Quorvin {
namespace {

double UsableWeight(float weight) {
    return std::isfinite(weight) && weight > 0 ? static_cast<double>(weight) : 0.0;
}

std::optional<SpinWheelAssistant::Reward::Type> PrizeType(std::string_view name) {
    using Type = SpinWheelAssistant::Reward::Type;
    // An absent type attribute reads as an empty string and gives Regular; a misspelt type is
    // refused instead of falling back.
    if (name.empty() || name == "Regular") return Type::Regular;
    if (name == "Rare") return Type::Rare;
    if (name == "Unique") return Type::Unique;
    return std::nullopt;
}

template <class T> std::optional<T> PrizeNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x", " 12" and a value too large for T all give
    // nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::vector<SpinWheelAssistant::Reward> SpinWheelAssistant::ReadRewards(std::string_view xml,
                                                                        std::string_view source) {
    std::vector<Reward> out;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (doc.load_buffer(xml.data(), xml.size())) root = doc.child("SpinWheel");
    if (!root) {
        engine::Log::Error("wheel: {} has no <SpinWheel> element; the wheel has no prizes", source);
        return out;
    }
    int n = 0;
    for (pugi::xml_node p : root.children("Prize")) {
        // Left-out prizes are counted too, so the number in the log is the element's place in the
        // document.
        ++n;
        const std::optional<ItemID> item = ItemIDFromName(p.attribute("item").value());
        const std::optional<Reward::Type> type = PrizeType(p.attribute("type").value());
        const std::optional<int32_t> count = PrizeNumber<int32_t>(p.attribute("count").value());
        const std::optional<float> weight = PrizeNumber<float>(p.attribute("weight").value());
        const char* what = !item                  ? "item is no inventory item"
                           : !type                ? "type is none of Regular, Rare, Unique"
                           : !count || *count < 1 ? "count is not a whole number above 0"
                           : !weight              ? "weight is not a number"
                                                  : nullptr;
        if (what) {
            engine::Log::Error("wheel: {}: prize {}: {}; it is left out", source, n, what);
            continue;
        }
        // The index 0 is only a filler; SetRewards numbers the prizes that were kept, without
        // gaps.
        out.push_back({0, *item, *type, *count, *weight, p.attribute("icon").value()});
    }
    if (out.size() != static_cast<size_t>(itemCount))
        engine::Log::Warning("wheel: {} gives {} prizes for {} places", source, out.size(), itemCount);
    return out;
}

void SpinWheelAssistant::Awake() {
    instance_ = Self<SpinWheelAssistant>();
}

void SpinWheelAssistant::OnDestroy() {
    // A later Awake may have put another object in instance_, which must survive this one's end.
    if (instance_.get() == this) instance_.Reset();
}

void SpinWheelAssistant::SetRewards(std::vector<Reward> list) {
    rewards = std::move(list);
    for (size_t i = 0; i < rewards.size(); ++i) {
        rewards[i].index = static_cast<int32_t>(i);
        const float w = rewards[i].weight;
        // Such a prize keeps its place and index in the list; a weight of exactly 0 is accepted
        // without a message.
        if (!std::isfinite(w) || w < 0)
            engine::Log::Error("wheel: prize {} has weight {}; it counts 0 and never wins", i, w);
    }
    if (!CanEmit()) engine::Log::Error("wheel: no prize has a positive weight; spins are refused");
}

double SpinWheelAssistant::TotalWeight(std::span<const Reward> list) {
    double total = 0;
    for (const Reward& reward : list)
        total += UsableWeight(reward.weight);
    return total;
}

bool SpinWheelAssistant::CanEmit() const {
    return TotalWeight(rewards) > 0;
}

std::optional<size_t> SpinWheelAssistant::Pick(std::span<const Reward> list, double r) {
    std::optional<size_t> lastPositive;
    for (size_t i = 0; i < list.size(); ++i) {
        const double w = UsableWeight(list[i].weight);
        if (w > 0) lastPositive = i;
        // A prize that cannot win is stepped over, also when r is exactly 0.
        if (w <= 0) continue;
        // With weights 2, 0, 3: r = 2 drops to 0 at the first prize and picks index 0; r = 2.5
        // leaves 0.5, steps over index 1 and picks index 2.
        r -= w;
        if (r <= 0) return i;
    }
    return lastPositive;
}

std::optional<SpinWheelAssistant::Reward> SpinWheelAssistant::EmitReward() {
    const double total = TotalWeight(rewards);
    CurrentUser* user = CurrentUser::main();
    // Leaves before the draw, so nothing is paid when no prize can win or there is no current
    // user.
    if (total <= 0 || !user) return std::nullopt;
    const double r = static_cast<double>(engine().random().Value()) * total;
    const std::optional<size_t> picked = Pick(rewards, r);
    if (!picked) return std::nullopt;
    const Reward& prize = rewards[*picked];
    user->Set(prize.item, user->Get(prize.item) + prize.count);
    user->Save();
    return prize;
}

} // namespace Quorvin
