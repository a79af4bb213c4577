/*
 * Keeps layers of dirt that come off only when a hit group also holds a slot with less dirt or
 * none. Each Dirt listens to Project::onHitSolution; OnHitSolution grants one cleaning in clean,
 * and Hit spends it through the base hit. The pictures are shared by all dirt through the static
 * renderers map, one for each layer number, and are requested again when a layer changes.
 */
#include "core/contents/Dirt.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/HitContext.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/LayerRecord.h"
#include "core/contents/ObstacleCells.h"
#include "core/contents/ObstacleTools.h"

#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// The lowest dirt layer count in the slot; 0 for a slot without dirt.
int DirtLayers(const Slot& slot) {
    // Zero also means that no dirt has been met yet: the first one sets the value and later ones
    // can only lower it, so 3 and 2 give 2.
    int layers = 0;
    for (const engine::Ref<ISlotModifier>& m : slot.modifiers)
        if (const auto* dirt = dynamic_cast<const Dirt*>(m.get()))
            layers = layers == 0 ? std::max(dirt->layer(), 0) : std::min(layers, dirt->layer());
    return layers;
}

bool HasDirt(const Slot& slot) {
    return slot.CheckModifier([](ISlotModifier& m) { return dynamic_cast<Dirt*>(&m) != nullptr; });
}

std::vector<int2> DirtCells(int atLeast) {
    return ObstacleCells::Live<Dirt>([atLeast](const Dirt& d) { return d.layer() >= atLeast; });
}

} // namespace

void Dirt::Configure(const PrototypeData& data) {
    ISlotModifier::Configure(data);
    slotRenderer = data.values.String("slotRenderer");
}

void Dirt::Initialize() {
    ISlotModifier::Initialize();
    engine::Ref<Dirt> self = Self<Dirt>();
    solution_ = Project::onHitSolution.AddListener(LifeOf(), [self](const HitContext& context) {
        if (self) self->OnHitSolution(context);
    });
}

void Dirt::OnKill() {
    // An id of 0 stands for no listener; clearing it keeps a second call from removing it again.
    if (solution_ != 0) Project::onHitSolution.RemoveListener(solution_);
    solution_ = 0;
    ISlotModifier::OnKill();
}

int Dirt::Hit(const HitContext& context) {
    int score = 0;
    // With nothing granted the loop does not run and the hit scores 0. The grant is taken before
    // the base hit, so a nested call cannot spend it twice.
    while (clean > 0) {
        --clean;
        score += ISlotModifier::Hit(context);
    }
    return score;
}

bool Dirt::ReachesCleanerGround(const HitContext& context) const {
    for (const engine::Ref<Slot>& s : context.group) {
        // The dirt's own slot is no proof of cleaner ground. With 2 layers here, a bare slot or
        // one with 1 layer is enough, while another with 2 is not.
        if (!s || s == slot) continue;
        if (!HasDirt(*s) || DirtLayers(*s) < layerValue) return true;
    }
    return false;
}

void Dirt::OnHitSolution(const HitContext& context) {
    if (!slot || destroying()) return;
    if (std::find(context.group.begin(), context.group.end(), slot) == context.group.end()) return;
    if (!ReachesCleanerGround(context)) return;
    // The grant must come before the call, because Hit does nothing while clean is 0.
    ++clean;
    Hit(HitContext());
}

void Dirt::OnChangeLayer(int /*layer*/) {
    PlayClip("LayerDown");
    if (destroyingEffect) {
        // A failing effect is only logged, so that Rebuild below still brings the pictures up to
        // date.
        try {
            if (engine::Ref<ILiveContent> effect = Content::Emit<ILiveContent>(destroyingEffect)) {
                effect->transform().SetPosition(transform().position());
                if (auto player = FindPart<IPlayableEffect>(effect->gameObject())) player->Play();
            }
        } catch (const std::exception& e) {
            engine::Log::Error("{}: layer effect not shown: {}", name(), e.what());
        }
    }
    Rebuild();
}

engine::Routine Dirt::Destroying() {
    Rebuild();
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

void Dirt::EmitRenderer() {
    const bool whole =
        !renderers.empty() && std::all_of(renderers.begin(), renderers.end(),
                                          [](const auto& r) { return r.second && r.second->renderer; });
    // One entry without its renderer is enough to remove all the pictures and make them anew.
    if (whole) return;
    for (auto& [layer, r] : renderers)
        if (r) r->Remove();
    renderers.clear();
    for (int layer = 1; layer <= 3; ++layer) {
        // Dirt with 2 layers calls for pictures 1 and 2, raised by 0.02 and 0.04, but not for 3.
        if (!ILiveContent::Contains<Dirt>([layer](Dirt& d) { return d.layer() >= layer; })) continue;
        engine::Ref<SharedSlotRenderer> made = SharedSlotRenderer::Emit(
            slotRenderer, [layer] { return DirtCells(layer); }, layer * kLayerLift, layer);
        if (made) renderers[layer] = made;
    }
}

void Dirt::Rebuild() {
    // Missing pictures must exist before the loop asks each one to redraw.
    EmitRenderer();
    for (auto& [layer, r] : renderers)
        if (r) r->Request();
}

void Dirt::OnSetupByContentInfo(Slot& slot, const SlotContent& info) {
    layerValue = LayerRecord::Checked(slot, info, GetLayerCount(), "dirt");
    StartRoutine(Creating(false), "Creating");
}

void Dirt::OnSetup(Slot& /*slot*/) {
    StartRoutine(Creating(true), "Creating");
}

engine::Routine Dirt::Creating(bool rebuild) {
    // After this frame all the dirt set up along with this one exists, so the pictures can count
    // it in.
    co_await engine::NextFrame{};
    co_await ObstacleTools::WhileAnimating(*this);
    if (rebuild)
        Rebuild();
    else
        EmitRenderer();
}

void Dirt::Serialize(pugi::xml_node element) const {
    LayerRecord::Save(element, layerValue);
}

void Dirt::Deserialize(pugi::xml_node element, SlotContent& info) {
    LayerRecord::Load(element, info);
}

} // namespace Tessal::GameCore
