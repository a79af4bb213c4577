#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it; the object clears `alive` when it is destroyed,
// so a handle that outlives its object reads as empty instead of dangling.
struct LifeToken {
    bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

// A handle to an object (or to one of its interfaces) that knows whether the object still lives.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Life life, T* ptr) : life_(ptr ? std::move(life) : nullptr), ptr_(ptr) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.LifeOf()), ptr_(other.Raw()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool Alive() const { return get() != nullptr; }

    // Identity compares the pointee even after it died, so a handle can be removed from a list.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return get() == p; }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    const Life& LifeOf() const { return life_; }
    T* Raw() const { return ptr_; }

private:
    Life life_;
    T* ptr_ = nullptr;
};

// Looks at the same object through another of its interfaces; empty when it has none.
template <class To, class From> Ref<To> RefCast(const Ref<From>& from) {
    From* p = from.get();
    if (!p) return {};
    return Ref<To>(from.LifeOf(), dynamic_cast<To*>(p));
}

} // namespace engine
