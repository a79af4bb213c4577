#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
}
} // namespace engine

namespace Quorvin {

class ItemNode;

// One god's picture: four pieces revealed one by one (black until then), and the finished god with
// its animation. Made from the template "GodPieces/<id>.xml".
class GodPieceDirector : public engine::Behaviour {
public:
    static constexpr int MAX_PIECES = 4;
    static constexpr const char* kTemplateFolder = "GodPieces";
    // The finished god's looping clip on the negative look.
    static constexpr const char* kFinishedClip = "GodFinished";

    // In reveal order.
    std::vector<engine::Ref<engine::ui::Image>> listPieces;
    // Positive: the pieces; negative: the finished god's animation.
    engine::Ref<ItemNode> nodePieces_Anim;
    engine::Ref<engine::Animator> animator;

    // The picture of god `id` made under `parent`, stretched over it; null (logged) when its
    // template is missing or broken.
    static GodPieceDirector* Create(engine::Engine& engine, int id, engine::Transform& parent);
    static std::string TemplatePath(int id);

    // Every piece black and the pieces look shown.
    void hideAll();
    // Piece `index` fades from black to white over `seconds` (linear); an index outside the
    // pieces is not revealed (false).
    bool revealPiece(int index, float seconds);
    // Shown at once, for a picture that is already complete.
    void showAllPieces();
    // The finished look, its animation playing.
    void showFinished();
    bool isFinishedShown() const;

    void Update() override;

private:
    struct Fade {
        int index = -1;
        float elapsed = 0, seconds = 0;
    };
    std::vector<Fade> fades_;
};

} // namespace Quorvin
