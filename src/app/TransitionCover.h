#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace Quorvin {

// The full-screen cover faded in and out over a scene change. It keeps its own alpha and visibility;
// the canvas that draws it reads them each frame.
class TransitionCover : public engine::Behaviour {
public:
    // A full-screen black cover on its own canvas above every other, kept for the whole run.
    static TransitionCover& Create(engine::World& world);

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool shown() const { return gameObject().activeSelf(); }
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void BringToFront() { transform().SetAsLastSibling(); }

private:
    float alpha_ = 0;
};

} // namespace Quorvin
