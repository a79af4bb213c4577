#pragma once

#include "core/base/int2.h"

#include "engine/Ref.h"

#include <string_view>
#include <unordered_map>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class IChip;
class IGeneratedWithCondition;

// Decides, per generator position, whether a generator makes one special chip kind now.
class GeneratedChipController {
public:
    virtual ~GeneratedChipController() = default;
    // `random` is the engine's generator, so that a seeded run generates the same chips.
    virtual bool CanItBeGenerated(int2 position, engine::Random& random) = 0;
};

// By chance: a uniform draw in [0, 1) below the position's mask value.
class GeneratedWithProbability : public GeneratedChipController {
public:
    static constexpr std::string_view keyFormat = "probability_{0}";

    // Stored clamped to 0..1.
    void SetProbabilityMask(int2 position, float value);
    // 0 where nothing was set.
    float GetMask(int2 position) const;
    bool CanItBeGenerated(int2 position, engine::Random& random) override;

private:
    std::unordered_map<int2, float> mask_;
};

// By condition: the position allows it and the kind's own condition holds now.
class GeneratedWithCondition : public GeneratedChipController {
public:
    static constexpr std::string_view keyFormat = "condition_{0}";

    explicit GeneratedWithCondition(engine::Ref<IGeneratedWithCondition> chip_) : chip(std::move(chip_)) {}

    engine::Ref<IGeneratedWithCondition> chip;

    void SetConditionMask(int2 position, bool value) { mask_[position] = value; }
    // False where nothing was set.
    bool GetMask(int2 position) const;
    bool CanItBeGenerated(int2 position, engine::Random& random) override;

private:
    std::unordered_map<int2, bool> mask_;
};

} // namespace Tessal::GameCore
