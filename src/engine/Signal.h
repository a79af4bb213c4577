#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Listeners may be added or removed while it is being raised: a listener removed
// during a raise is not called later in that raise, one added during it is called from the next.
// A listener bound to an owner is dropped once the owner has died.
template <class... Args> class Signal {
public:
    using Id = uint64_t;
    using Fn = std::function<void(Args...)>;

    Id AddListener(Fn fn) { return Add(std::move(fn), nullptr, false); }
    Id AddListener(const Life& owner, Fn fn) { return Add(std::move(fn), owner, true); }

    void RemoveListener(Id id) {
        for (auto& l : *listeners_)
            if (l->id == id) l->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& l : *listeners_)
            l->removed = true;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& l : *listeners_)
            n += l->Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        // Walk a snapshot so the list may change under us; entries carry their own removed flag.
        auto snapshot = *listeners_;
        ++raising_;
        struct Guard {
            Signal* s;
            ~Guard() {
                if (--s->raising_ == 0) s->Compact();
            }
        } guard{this};
        for (auto& l : snapshot)
            if (l->Live()) l->fn(args...);
    }

private:
    struct Listener {
        Id id;
        Fn fn;
        std::weak_ptr<LifeToken> owner;
        bool bound;
        bool removed = false;
        bool Live() const {
            if (removed) return false;
            if (!bound) return true;
            auto o = owner.lock();
            return o && o->alive;
        }
    };

    Id Add(Fn fn, const Life& owner, bool bound) {
        auto l = std::make_shared<Listener>(Listener{++nextId_, std::move(fn), owner, bound});
        listeners_->push_back(l);
        return l->id;
    }
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(*listeners_, [](const std::shared_ptr<Listener>& l) { return !l->Live(); });
    }

    std::unique_ptr<std::vector<std::shared_ptr<Listener>>> listeners_ =
        std::make_unique<std::vector<std::shared_ptr<Listener>>>();
    Id nextId_ = 0;
    int raising_ = 0;
};

} // namespace engine
