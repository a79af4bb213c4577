#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {

// The one live instance of a long-lived behaviour type: constructing one makes it `main` (the last
// constructed wins). The handle reads empty once that instance is destroyed, so `main()` never
// dangles across a scene reload.
template <class T> class Assistant : public engine::Behaviour {
public:
    static T* main() { return main_.get(); }
    static engine::Ref<T> mainRef() { return main_; }

protected:
    Assistant() { main_ = engine::Ref<T>(LifeOf(), static_cast<T*>(this)); }

private:
    static inline engine::Ref<T> main_;
};

} // namespace Tessal::GameCore
