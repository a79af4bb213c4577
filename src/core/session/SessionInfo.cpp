#include "core/session/SessionInfo.h"

#include "core/base/CellHash.h"
#include "core/base/Project.h"
#include "core/base/Unsort.h"
#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/ContentError.h"
#include "core/content/IColored.h"
#include "core/field/IChipPhysic.h"
#include "core/level/DeepLevelDirection.h"
#include "core/level/IDeepLevelGoal.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelFormatError.h"
#include "core/session/StartColors.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_map>

namespace Tessal::GameCore {

namespace {

// The field's scene folder, where goals are placed; the scene root for now, field or not.
engine::Transform* FieldSceneFolder() {
    return nullptr;
}

using Generation = LevelRule::GenerationType;

int32_t WrapMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) * b));
}

// The colour of a content of the level record as the bake sees it. A content whose prototype has no
// colour is Uncolored whatever its parameters say; a coloured prototype without a "color" parameter
// gets one of Unknown. Names the registry does not know count by their parameter alone.
class ColorReader {
public:
    ItemColor Of(SlotContent& content) {
        auto known = colored_.find(content.name);
        if (known == colored_.end()) {
            std::optional<bool> colored;
            if (engine::Ref<ILiveContent> prototype = Content::GetPrefab(content.name))
                colored = engine::RefCast<IColored>(prototype).Alive();
            known = colored_.emplace(content.name, colored).first;
        }
        if (known->second.has_value())
            return *known->second ? content.Item("color").ItemColor : ItemColor::Uncolored;
        const LevelParameter* p = content.Find("color");
        return p ? p->ItemColor : ItemColor::Uncolored;
    }

private:
    std::unordered_map<std::string, std::optional<bool>> colored_;
};

// A slot of random colour and the rule's candidates for it.
struct Variant {
    SlotSettings* slot;
    std::optional<std::vector<ItemColor>> candidates;
};

} // namespace

SessionInfo::SessionInfo(const LevelDesign& level) {
    design = level.Clone();
    SetMask();
    Bake(true);
}

void SessionInfo::SetDesign(LevelDesign level) {
    if (baked_) return;
    design = std::move(level);
}

void SessionInfo::SetMask(std::map<ItemColor, ItemColor> mask) {
    if (baked_) return;
    colorMask = std::move(mask);
}

void SessionInfo::SetMask() {
    if (baked_ || !design) return;
    colorMask.clear();
    const int count = design->colorCount;
    if (count < 1 || count > static_cast<int>(ItemColorUtils::physiscalColors.size()))
        throw LevelFormatError(
            {}, fmt::format("level {} asks for {} colours; a level has 1 to 6", design->number, count));
    URandom random(WrapMultiply(Project::randomSeed, design->number));
    const std::vector<ItemColor> shuffled = Unsort(ItemColorUtils::physiscalColors, random);
    for (int i = 0; i < count; ++i)
        colorMask[ItemColorUtils::physiscalColors[static_cast<size_t>(i)]] = shuffled[static_cast<size_t>(i)];
}

void SessionInfo::AddReaction(std::shared_ptr<IReactionProvider> provider) {
    if (provider) reactions.push_back(std::move(provider));
}

void SessionInfo::Bake(bool colorGeneration) {
    if (baked_) {
        engine::Log::Error("The session of level {} is baked already", level());
        return;
    }
    if (!design) throw ContentError("A session cannot be baked without a level design");

    // An empty reference takes the first rule prototype: a level naming no known rule still plays.
    rule = Content::Emit<LevelRule>(engine::Ref<ILiveContent>(design->type));
    if (!rule) throw ContentError("No level rule prototype is registered");

    activeArea = design->area();
    if (colorGeneration) GenerateColors(rule->engine().random());

    for (const LevelGoalInfo& info : *design->goals) {
        if (!info.prefab) continue;
        engine::Ref<ILevelGoal> goal = Content::Emit<ILevelGoal>(engine::Ref<ILiveContent>(info.prefab));
        if (!goal) continue;
        goal->transform().SetParent(FieldSceneFolder(), false);
        goal->transform().SetLocalPosition({});
        goal->transform().SetLocalRotation(0);
        goal->transform().SetLocalScale({1, 1, 1});
        goal->SetInfo(info, *this);
        goals.push_back(goal);
    }
    for (const engine::Ref<ILevelGoal>& goal : goals)
        if (goal) goal->Initialize();

    if (design->deep) {
        engine::Ref<IDeepLevelGoal> deepGoal;
        for (const engine::Ref<ILevelGoal>& goal : goals)
            if ((deepGoal = engine::RefCast<IDeepLevelGoal>(goal))) break;
        // A window never starts below the bottom row, even for a level shorter than its window.
        deepIndex = deepGoal && deepGoal->GetDirection() == DeepLevelDirection::Up
                        ? 0
                        : std::max(0, design->deepHeight - design->height());
        activeArea = GameCore::area({0, deepIndex}, design->fieldSize);
        if (Content::GetPrefab("DeepLevelEdges")) Content::Emit("DeepLevelEdges");
    }

    chipPhysic = IChipPhysic::Find(design->chipPhysic);
    if (!chipPhysic) chipPhysic = IChipPhysic::defaultPhysic();
    baked_ = true;
}

void SessionInfo::GenerateColors(engine::Random& random) {
    std::vector<ItemColor> levelColors;
    for (const auto& [level, shown] : colorMask)
        levelColors.push_back(level);
    if (levelColors.empty())
        throw ContentError(fmt::format("Level {} has no colours to choose from", level()));
    const auto randomColor = [&] {
        return levelColors[static_cast<size_t>(random.Range(0, static_cast<int>(levelColors.size())))];
    };

    ColorReader colors;
    std::unordered_map<int2, SlotSettings*, CellHash> slotAt;
    for (SlotSettings& s : design->slots)
        slotAt.emplace(s.position, &s);
    const auto neighbours = [&](int2 position) {
        std::map<Side, ItemColor> nears;
        for (Side side : Utils::allSides) {
            auto it = slotAt.find(position + side);
            if (it == slotAt.end()) continue;
            if (SlotContent* current = it->second->current()) {
                const ItemColor c = colors.Of(*current);
                if (ItemColorUtils::IsMatchableColor(c)) nears[side] = c;
            }
        }
        return nears;
    };

    std::vector<Variant> variants;
    for (SlotSettings& s : design->slots) {
        if (slotAt.at(s.position) != &s) continue; // a second slot on the same cell is not on the field
        SlotContent* current = s.current();
        if (!current || colors.Of(*current) != ItemColor::Unknown) continue;
        variants.push_back(
            {&s, rule->ColorGeneration(levelColors, neighbours(s.position), Generation::AllUnkonwn)});
    }

    // Odd cells, then even ones around them, then the odd ones again against their final neighbours.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Variant& v : variants) {
            const bool odd = (v.slot->position.x + v.slot->position.y) % 2 != 0;
            if (odd == (pass == 1)) continue;
            const std::map<Side, ItemColor> nears = neighbours(v.slot->position);
            const std::optional<std::vector<ItemColor>> candidates =
                pass == 2 ? rule->ColorGeneration(levelColors, nears, Generation::EvenFinal) : v.candidates;
            if (!candidates) continue;
            ItemColor color;
            if (!candidates->empty()) {
                const auto chosen = rule->ColorGeneration(*candidates, nears,
                                                          odd ? Generation::OddSlots : Generation::EvenSlots);
                color = chosen && !chosen->empty() ? chosen->front() : randomColor();
            } else {
                color = randomColor();
            }
            v.slot->current()->Item("color").ItemColor = color;
        }
    }
    // The passes above may still leave a line (few colours, or no candidate left for a slot):
    // where the rule chooses colours at all, the start is then drawn again without one.
    if (std::any_of(variants.begin(), variants.end(),
                    [](const Variant& v) { return v.candidates.has_value(); })) {
        StartColors start;
        start.squares = rule->SquaresMatch();
        for (const auto& [at, slot] : slotAt)
            if (SlotContent* current = slot->current()) start.cells[at] = {colors.Of(*current), false};
        for (const Variant& v : variants)
            if (v.candidates) start.cells[v.slot->position].chosen = true;
        const StartColors::Result result = start.MakeClean(levelColors, random);
        if (result != StartColors::Result::Clean)
            for (const Variant& v : variants)
                if (v.candidates)
                    v.slot->current()->Item("color").ItemColor = start.cells[v.slot->position].color;
        if (result == StartColors::Result::Unavoidable)
            engine::Log::Warning(
                "Level {}: its fixed colours leave no start without a line; it starts with one", level());
    }

    // A chip under a block (ice, a lock) joins the board when the block goes: it is coloured against
    // the chips around it, so that breaking the block does not hand out a ready-made line.
    std::vector<SlotSettings*> hidden;
    for (SlotSettings& s : design->slots)
        if (slotAt.at(s.position) == &s && s.block() && s.chip() &&
            colors.Of(*s.chip()) == ItemColor::Unknown)
            hidden.push_back(&s);
    if (!hidden.empty()) {
        StartColors chips;
        chips.squares = rule->SquaresMatch();
        for (const auto& [at, slot] : slotAt)
            if (SlotContent* chip = slot->chip()) chips.cells[at] = {colors.Of(*chip), false};
        bool chosen = false;
        for (SlotSettings* s : hidden) {
            std::map<Side, ItemColor> nears;
            for (Side side : Utils::allSides)
                if (auto it = chips.cells.find(s->position + side);
                    it != chips.cells.end() && ItemColorUtils::IsMatchableColor(it->second.color))
                    nears[side] = it->second.color;
            const auto candidates = rule->ColorGeneration(levelColors, nears, Generation::AllUnkonwn);
            chosen = chosen || candidates.has_value();
            const ItemColor color = candidates && !candidates->empty()
                                        ? (*candidates)[static_cast<size_t>(
                                              random.Range(0, static_cast<int>(candidates->size())))]
                                        : randomColor();
            chips.cells[s->position] = {color, true};
        }
        // Where the rule chooses colours at all, the hidden chips are drawn again if a line is left.
        if (chosen) chips.MakeClean(levelColors, random);
        for (SlotSettings* s : hidden)
            s->chip()->Item("color").ItemColor = chips.cells[s->position].color;
    }

    for (SlotSettings& s : design->slots)
        for (SlotContent& c : s.content)
            if (colors.Of(c) == ItemColor::Unknown) c.Item("color").ItemColor = randomColor();

    const auto mask = [&](SlotContent* c) {
        if (!c) return;
        const ItemColor color = colors.Of(*c);
        if (!ItemColorUtils::IsPhysicalColor(color)) return;
        auto it = colorMask.find(color);
        c->Item("color").ItemColor = it != colorMask.end() ? it->second : ItemColor::Red;
    };
    for (SlotSettings& s : design->slots) {
        mask(s.chip());
        mask(s.block());
    }
}

} // namespace Tessal::GameCore
