#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tessal::GameCore {

struct PrototypeData;

// A run-time object made from a named prototype of the content registry (or placed by hand and
// added). Lives from Add until Kill.
class ILiveContent : public engine::Behaviour {
public:
    // Every live content in play, in creation order.
    static inline std::vector<engine::Ref<ILiveContent>> all;

    // The prototype this object was made from; empty for objects the registry did not make.
    engine::Ref<ILiveContent> original;
    // The data it was built from; shared with its prototype.
    std::shared_ptr<const PrototypeData> prototypeData;

    virtual void Initialize() {}
    virtual void OnKill() {}
    // Reads the kind's editor values; runs before the object wakes. Throws ContentError on bad data.
    virtual void Configure(const PrototypeData& /*data*/) {}

    // Initialises the content (once) and appends it to `all`.
    static void Add(ILiveContent& content);
    // Leaves `all`, runs OnKill and destroys the object (at the end of the frame).
    void Kill();
    static void KillEverything();

    template <class T>
    static std::vector<engine::Ref<T>> GetAll(const std::function<bool(T&)>& condition = {}) {
        std::vector<engine::Ref<T>> out;
        for (const auto& c : all)
            if (auto t = engine::RefCast<T>(c); t && (!condition || condition(*t))) out.push_back(t);
        return out;
    }
    template <class T> static int Count(const std::function<bool(T&)>& condition = {}) {
        return static_cast<int>(GetAll<T>(condition).size());
    }
    template <class T> static bool Contains(const std::function<bool(T&)>& condition = {}) {
        for (const auto& c : all)
            if (auto t = engine::RefCast<T>(c); t && (!condition || condition(*t))) return true;
        return false;
    }

    // True for this very object, or when both come from the same prototype (a prototype and its own
    // instances included); false for nothing.
    bool EqualContent(const ILiveContent* other) const;

    bool initialized() const { return initialized_; }
    bool killed() const { return killed_; }

private:
    // The prototype an object stands for: its original, or itself when it is one.
    const ILiveContent* Family() const;

    bool initialized_ = false;
    bool killed_ = false;
};

} // namespace Tessal::GameCore
