#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {

// The one live instance of a long-lived behaviour type: constructing one makes it `main` (the last
// constructed wins). The handle reads empty once that instance is destroyed, so `main()` never
// dangles across a scene reload.
template <class T> class Assistant : public engine::Behaviour {
public:
    static T* main() { return static_cast<T*>(main_.get()); }
    static engine::Ref<T> mainRef() { return engine::Ref<T>(main_.LifeOf(), main()); }

protected:
    // Held as the base: while this constructor runs the T part does not exist yet, so the cast to T
    // waits until someone asks for it.
    Assistant() { main_ = engine::Ref<Assistant>(LifeOf(), this); }

private:
    static inline engine::Ref<Assistant> main_;
};

} // namespace Tessal::GameCore
