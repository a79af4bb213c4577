#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <algorithm>
#include <vector>

namespace Quorvin {

// The enabled instances of a screen component, last enabled on top: `instance()` is the newest
// one still enabled. T derives from InstanceStack<T>.
template <class T> class InstanceStack : public engine::Behaviour {
public:
    static inline std::vector<engine::Ref<T>> instances;

    static T* instance() {
        for (auto it = instances.rbegin(); it != instances.rend(); ++it)
            if (T* t = it->get()) return t;
        return nullptr;
    }
    static void refreshAll() {
        // A refresh may enable or disable others; walk a copy.
        const auto copy = instances;
        for (const engine::Ref<T>& t : copy)
            if (t) t->refresh();
    }
    virtual void refresh() {}

    void OnEnable() override {
        engine::Ref<T> self = this->template Self<T>();
        if (!self) return;
        std::erase_if(instances, [](const engine::Ref<T>& t) { return !t; });
        if (std::find(instances.begin(), instances.end(), self) == instances.end()) instances.push_back(self);
    }
    void OnDisable() override {
        T* self = dynamic_cast<T*>(this);
        std::erase_if(instances, [self](const engine::Ref<T>& t) { return !t || t.Raw() == self; });
    }
};

} // namespace Quorvin
