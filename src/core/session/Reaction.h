#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// What a reaction routine asks of the rule once it has run: the last value it produced counts, and
// a routine that produces none has completed.
enum class ReactionResult : int32_t { Gravity = 0, GravityAndRepeate = 1, Complete = 2 };

// When a reaction runs: after every match pass, or only once per player move.
enum class ReactionType : int32_t { Move = 1, Match = 2 };

constexpr ReactionType operator|(ReactionType a, ReactionType b) {
    return static_cast<ReactionType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool SharesAny(ReactionType a, ReactionType b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

// The base of the reaction kinds: small objects whose routine the rule runs in its Reaction mode,
// between the player's moves.
class Reaction {
public:
    virtual ~Reaction() = default;

    virtual int GetPriority() const = 0;
    virtual engine::Producer<ReactionResult> React() = 0;
    virtual ReactionType GetReactionType() const = 0;
    virtual bool IsSuitable() const { return true; }

    // One new instance of every registered kind that is suitable now, lowest priority first.
    static std::vector<std::shared_ptr<Reaction>> GetReactions();

    // The reaction kinds are registered by code, once, before the first session (the content kinds'
    // registration does it). A kind registered again under the same name replaces the first.
    template <class T> static void RegisterKind(std::string_view name) {
        static_assert(std::is_base_of_v<Reaction, T>, "a reaction kind derives from Reaction");
        RegisterMaker(name, [] { return std::make_shared<T>(); });
    }
    static void RegisterMaker(std::string_view name, std::function<std::shared_ptr<Reaction>()> make);
    static void UnregisterKind(std::string_view name);
};

} // namespace Tessal::GameCore
