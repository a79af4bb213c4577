#pragma once

#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Quorvin {

class LayoutBinding;

// The base of the tutorial screens loaded once per installation: whoever loads one learns when it
// has ended or been skipped. A template names its class with `kind`; classes register themselves.
class TutorialScreen : public engine::Behaviour {
public:
    std::function<void()> onTutEndedOrSkipped;

    // Takes the template's elements and actions.
    virtual void bind(LayoutBinding&) {}

    using Factory = std::function<TutorialScreen&(engine::GameObject&)>;
    static void registerKind(const std::string& kind, Factory factory);
    static const Factory* findKind(std::string_view kind);
};

} // namespace Quorvin
