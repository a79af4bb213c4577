/*
 * Counts down how many contents of each colour are still to be collected. SetInfo translates the
 * level's colour indices into session colours through the session's colour mask, fills colorTarget
 * and levelIndex_ under those session colours, then starts listening for slot contents about to be
 * destroyed. Collect hands a wanted content to the collection effect, whose callback lowers the
 * count. GetCurrentCounters builds the counters that ShowValue fills from colorTarget. Saving goes
 * back through levelIndex_, so the stored numbers are level indices again and can pass through
 * SetInfo after loading.
 */
#include "core/contents/ColorCollectionGoal.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/GoalCollection.h"
#include "core/contents/GoalTools.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/LevelXml.h"
#include "core/level/TargetCounter.h"
#include "core/presentation/RealColors.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace Tessal::GameCore {

namespace {

// Caps both the number of colours a level may ask for and the indices accepted from a save.
constexpr int kColorCount = static_cast<int>(ItemColorUtils::physiscalColors.size());

// "0,2" -> {0, 2}: the level colour indices of a saved goal. An index outside the six colours, or
// text that is no number, is logged and skipped: the save may have been edited or damaged.
std::vector<int> SavedIndices(pugi::xml_node element) {
    std::vector<int> out;
    // A missing attribute gives an empty text and so no indices. The view points into the
    // document, so the attribute must not change while the loop runs.
    std::string_view text =
        element.attribute(std::string(ColorCollectionGoal::collectionSize_XMLattribute).c_str()).value();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int index = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        // The whole item must be a number: "2x" stops before its end and " 2" fails at the space,
        // so both are refused.
        if (error != std::errc{} || end != item.data() + item.size() || index < 0 || index >= kColorCount)
            engine::Log::Error("The saved goal {} names colour index \"{}\"; there are colours 0 to {}",
                               element.name(), item, kColorCount - 1);
        else if (std::find(out.begin(), out.end(), index) == out.end())
            out.push_back(index);
        // For "0,2" this leaves "2", then nothing. A trailing comma also leaves nothing and ends
        // the loop without an error.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return out;
}

} // namespace

std::string ColorCollectionGoal::SizeParameter(int index) {
    return fmt::format("count_{}", index);
}

void ColorCollectionGoal::Configure(const PrototypeData& data) {
    ILevelGoal::Configure(data);
    effectName_ = data.values.String("collectionEffect");
    icon_ = data.values.String("icon");
}

void ColorCollectionGoal::SetInfo(const LevelGoalInfo& info, SessionInfo& session) {
    // Made on the first call and kept for later ones. Configure must have run before, as it sets
    // effectName_.
    if (!collectionEffect) collectionEffect = GoalPrototype(*this, "effect", effectName_);
    colorTarget.clear();
    levelIndex_.clear();
    // This bounds the indices to look at; it is not the number of colours wanted. With a count of
    // 3 and only "count_0" and "count_2" given, index 1 is skipped below.
    const int n = std::clamp(GoalParameter(info, targetCount_parameter), 0, kColorCount);
    for (int i = 0; i < n; ++i) {
        const std::string parameter = SizeParameter(i);
        if (!info.HasParameter(parameter)) continue;
        const auto level = static_cast<ItemColor>(i);
        const auto shown = session.colorMask.find(level);
        if (shown == session.colorMask.end()) {
            engine::Log::Error("{}: level {} has no colour {}; its count is dropped", name(), session.level(),
                               i);
            continue;
        }
        colorTarget[shown->second] = std::max(0, GoalParameter(info, parameter));
        levelIndex_[shown->second] = i;
    }
    listener_.Listen(Project::onSlotContentPrepareToDestroy, LifeOf(),
                     [this](ISlotContent& c) { Collect(c); });
}

void ColorCollectionGoal::OnKill() {
    // The listener's callback holds a bare this, so it is stopped before the base class tears the
    // goal down.
    listener_.Stop();
    ILevelGoal::OnKill();
}

void ColorCollectionGoal::Collect(ISlotContent& content) {
    const IColored* colored = content.colored();
    if (!colored) return;
    const ItemColor color = colored->color();
    auto left = colorTarget.find(color);
    // Colours that were not asked for, or are already used up, start no effect.
    if (left == colorTarget.end() || left->second < 1) return;
    engine::Ref<TargetCounter> counter;
    // Before GetCurrentCounters has made a counter for this colour, the reference stays empty.
    if (auto c = colorCounters.find(color); c != colorCounters.end()) counter = c->second;
    engine::Ref<ColorCollectionGoal> self = Self<ColorCollectionGoal>();
    CollectWithEffect(*this, collectionEffect, content, counter, [self, color] {
        if (!self) return;
        // The colour is looked up again because SetInfo may have cleared the map since the effect
        // started. If two contents went out for the last one wanted, the first takes 1 to 0 and
        // the max holds the second at 0.
        if (auto it = self->colorTarget.find(color); it != self->colorTarget.end())
            it->second = std::max(0, it->second - 1);
        self->Control();
    });
}

bool ColorCollectionGoal::IsComplete() {
    // A goal with no colours at all counts as complete.
    return std::none_of(colorTarget.begin(), colorTarget.end(),
                        [](const auto& entry) { return entry.second > 0; });
}

std::string ColorCollectionGoal::IconOf(ItemColor color) const {
    std::string name(ItemColorUtils::ToString(color));
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string icon = icon_;
    // Only the first "{0}" is replaced. With the icon "chip_{0}" and a colour named "Red" the
    // result is "chip_red"; an icon without the mark is used as it is.
    if (const size_t at = icon.find("{0}"); at != std::string::npos) icon.replace(at, 3, name);
    return icon;
}

std::vector<engine::Ref<TargetCounter>> ColorCollectionGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    std::vector<engine::Ref<TargetCounter>> out;
    // Old counters are dropped first, so Collect and the caller work with the same new set.
    colorCounters.clear();
    for (const auto& [color, left] : colorTarget) {
        engine::Ref<TargetCounterColor> counter =
            TargetCounter::Create<TargetCounterColor>(world(), *this, IconOf(color));
        counter->SetColor(color);
        // The chip art is a light shape: the icon takes the colour the chips are drawn with.
        if (counter->icon) counter->icon->SetColor(RealColors::Get(color));
        colorCounters[color] = counter;
        out.emplace_back(counter);
    }
    return out;
}

void ColorCollectionGoal::ShowValue(TargetCounter& counter) {
    auto* colored = dynamic_cast<TargetCounterColor*>(&counter);
    if (!colored) return;
    const auto left = colorTarget.find(colored->color());
    // A counter whose colour has no target shows 0 and is completed at once.
    const int value = left == colorTarget.end() ? 0 : left->second;
    counter.ShowValue(std::to_string(value));
    if (value < 1) counter.Complete();
}

int ColorCollectionGoal::GetAssess(const Slot& slot) const {
    // A chip of a colour still wanted is worth flying to.
    const auto left = colorTarget.find(slot.color());
    return left != colorTarget.end() && left->second > 0 ? 10 : 0;
}

void ColorCollectionGoal::Serialize(pugi::xml_node element) const {
    std::string indices;
    // The map is ordered by session colour, so the indices may come out as "2,0"; SavedIndices
    // takes them in any order.
    for (const auto& [color, index] : levelIndex_)
        indices += (indices.empty() ? "" : ",") + std::to_string(index);
    LevelXml::WriteText(element, std::string(collectionSize_XMLattribute).c_str(), indices);
    for (const auto& [color, index] : levelIndex_) {
        const auto left = colorTarget.find(color);
        LevelXml::WriteInt(element, SizeParameter(index).c_str(),
                           left == colorTarget.end() ? 0 : left->second);
    }
}

void ColorCollectionGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
    int size = 0;
    for (const int index : SavedIndices(element)) {
        const std::optional<int> left = SavedCount(element, SizeParameter(index));
        // An index listed without its saved count is left out, so it does not raise the size
        // either.
        if (!left) continue;
        info.Item(SizeParameter(index)).Int(*left);
        // The size is the highest index plus one: indices 0 and 2 give 3, so that the loop in
        // SetInfo reaches "count_2". With no usable index it stays 0.
        size = std::max(size, index + 1);
    }
    info.Item(targetCount_parameter).Int(size);
}

} // namespace Tessal::GameCore
