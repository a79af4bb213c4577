/*
 * Builds a god's picture from its template and drives two looks: piece images that go from black
 * to white, and a finished look with an animation. Create binds the template's parts and leaves
 * every piece hidden. revealPiece with a positive time only queues a fade, which Update then
 * advances frame by frame. The calls that set the whole picture empty that queue first, so a
 * running fade cannot repaint a piece after them.
 */
#include "app/god/GodPieceDirector.h"

#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvin {

namespace {

// Opaque black rather than transparent, so a hidden piece is still drawn; Update's fade starts
// from this same colour.
const engine::Color kHiddenPiece{0, 0, 0, 1};

} // namespace

std::string GodPieceDirector::TemplatePath(int id) {
    return fmt::format("{}/{}.xml", kTemplateFolder, id);
}

GodPieceDirector* GodPieceDirector::Create(engine::Engine& engine, int id, engine::Transform& parent) {
    const std::string path = TemplatePath(id);
    // Declared outside the try so the catch can reach it; it is still empty when loading fails
    // before anything is built.
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(engine, path);
        if (doc.kind != "GodPieceDirector")
            throw engine::ui::LayoutError(path + ": the template is no GodPieceDirector");
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(engine.world(), doc, &parent);
        made = built.root;
        made->SetName(fmt::format("God{}", id));
        LayoutBinding layout(doc, built);
        GodPieceDirector& director = made->AddComponent<GodPieceDirector>();
        for (int i = 0; i < MAX_PIECES; ++i)
            director.listPieces.push_back(
                layout.require<engine::ui::Image>(fmt::format("Piece{}", i)).Self<engine::ui::Image>());
        ItemNode& node = ItemNode::bind(layout, "NodePiecesAnim");
        director.nodePieces_Anim = node.Self<ItemNode>();
        auto& animator = node.negative->AddComponent<engine::Animator>();
        if (!animator.AddClip(kFinishedClip))
            throw engine::ui::LayoutError(path + ": no animation clip is named " + kFinishedClip);
        director.animator = animator.Self<engine::Animator>();
        layout.finish();
        director.hideAll();
        return &director;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("god picture {} cannot show: {}", id, e.what());
        // Without this a half-built picture would stay under the parent.
        if (made) engine.world().DestroyImmediate(*made);
        return nullptr;
    }
}

void GodPieceDirector::hideAll() {
    fades_.clear();
    for (auto& piece : listPieces)
        if (piece) piece->SetColor(kHiddenPiece);
    if (animator) animator->Stop();
    if (nodePieces_Anim) nodePieces_Anim->setPositive(true);
}

bool GodPieceDirector::revealPiece(int index, float seconds) {
    if (index < 0 || index >= static_cast<int>(listPieces.size()) || !listPieces[static_cast<size_t>(index)])
        return false;
    // Revealing a piece again restarts its fade; two entries for one piece would both set its
    // colour every frame.
    std::erase_if(fades_, [index](const Fade& f) { return f.index == index; });
    if (seconds <= 0) {
        listPieces[static_cast<size_t>(index)]->SetColor(engine::Color::White());
        return true;
    }
    // Only positive times get here, which keeps Update's division by `seconds` valid.
    fades_.push_back({index, 0, seconds});
    return true;
}

void GodPieceDirector::showAllPieces() {
    fades_.clear();
    for (auto& piece : listPieces)
        if (piece) piece->SetColor(engine::Color::White());
    if (nodePieces_Anim) nodePieces_Anim->setPositive(true);
}

void GodPieceDirector::showFinished() {
    showAllPieces();
    // Must follow showAllPieces, which selects the positive look itself.
    if (nodePieces_Anim) nodePieces_Anim->setPositive(false);
    if (animator) animator->Play(kFinishedClip);
}

bool GodPieceDirector::isFinishedShown() const {
    return nodePieces_Anim && nodePieces_Anim->negative && nodePieces_Anim->negative->activeSelf();
}

void GodPieceDirector::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    for (Fade& fade : fades_) {
        // Capped so that k ends at exactly 1: over 0.5 s with steps of 0.2, elapsed runs 0.2, 0.4,
        // 0.5 and k runs 0.4, 0.8, 1.
        fade.elapsed = std::min(fade.seconds, fade.elapsed + dt);
        const float k = fade.elapsed / fade.seconds;
        if (auto& piece = listPieces[static_cast<size_t>(fade.index)]) piece->SetColor({k, k, k, 1});
    }
    // Finished fades go only after their last colour, full white, has been set.
    std::erase_if(fades_, [](const Fade& f) { return f.elapsed >= f.seconds; });
}

} // namespace Quorvin
