#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Tessal::GameCore {

class IChip;
class ILiveContent;
struct PrototypeNode;

// Two values in no particular order: (a, b) equals (b, a), and both hash alike.
template <class T> struct Pair {
    T a{};
    T b{};

    bool operator==(const Pair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
    size_t Hash() const { return std::hash<T>{}(a) + std::hash<T>{}(b); }
};

// Two special chips that mix when swapped, and the mix that replaces them. Data of the rule
// prototype: the three are prototype names, looked up when used.
struct BombMix {
    std::string firstBomb;
    std::string secondBomb;
    std::string mix;

    // The names in no order: the order in which the player swaps the chips does not matter.
    Pair<std::string> pair() const { return {firstBomb, secondBomb}; }
    // The prototypes, the same way; empty members for names the registry does not know.
    Pair<engine::Ref<IChip>> refPair() const;
    engine::Ref<ILiveContent> mixPrototype() const;

    // Compares and hashes entries by their pair.
    struct Comparer {
        bool operator()(const BombMix& x, const BombMix& y) const { return x.pair() == y.pair(); }
        size_t operator()(const BombMix& x) const { return x.pair().Hash(); }
    };

    static BombMix Read(const PrototypeNode& node);
};

} // namespace Tessal::GameCore

template <class T> struct std::hash<Tessal::GameCore::Pair<T>> {
    size_t operator()(const Tessal::GameCore::Pair<T>& p) const { return p.Hash(); }
};
