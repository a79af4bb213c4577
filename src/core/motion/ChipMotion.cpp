#include "core/motion/ChipMotion.h"

#include "core/base/FieldTuning.h"
#include "core/content/ContentHooks.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/field/FieldHooks.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

namespace {

float SquaredLength(engine::Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

bool IsZero(engine::Vec3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// Toward the centre; more than kAxisThreshold off on an axis, at full step on that axis, so a chip
// far off on both axes moves at 45 degrees and the last stretch goes straight to the centre.
engine::Vec3 SlideDirection(engine::Vec3 offset) {
    engine::Vec3 direction = -offset;
    if (std::fabs(offset.x) > kAxisThreshold) direction.x = offset.x < 0 ? 1.0f : -1.0f;
    if (std::fabs(offset.y) > kAxisThreshold) direction.y = offset.y < 0 ? 1.0f : -1.0f;
    return direction.Normalized();
}

enum class Phase { Idle, MoveCheck, Land };

void StartChipPhysics(IChip& chip) {
    chip.StartRoutine(ChipPhysics(chip.Self<IChip>()), "ChipPhysics");
}

} // namespace

void InstallChipMotion() {
    ContentHooks::installed.startChipMotion = StartChipPhysics;
}

engine::Routine ChipPhysics(engine::Ref<IChip> self) {
    // The routine belongs to the chip and stops with it; the checks after each wait only make sure.
    IChip& chip = *self;
    engine::Transform& transform = chip.transform();
    const engine::Time& time = chip.engine().time();
    const FieldTuning tuning = FieldTuning::Current();

    co_await engine::NextFrame{};
    if (!self || self->killed()) co_return;
    Phase phase = Phase::Idle;
    for (;;) {
        if (phase == Phase::Idle) {
            if (!SessionIsPlaying() || chip.destroying()) {
                co_await engine::NextFrame{};
                if (!self || self->killed()) co_return;
                continue;
            }
            Slot* slot = chip.slot.get();
            if (!slot) {
                chip.Kill();
                co_return;
            }
            slot->GravityReaction();
            phase = Phase::MoveCheck;
        }

        if (phase == Phase::MoveCheck) {
            if (IsZero(transform.localPosition()) && IsZero(chip.impuls)) {
                co_await engine::NextFrame{};
                if (!self || self->killed()) co_return;
                phase = Phase::Idle;
                continue;
            }
            chip.falling = true;
            if (chip.destroying()) {
                co_await engine::NextFrame{};
                if (!self || self->killed()) co_return;
                phase = Phase::Idle;
                continue;
            }
            // A long frame (a fast time scale) is taken in steps of at most kLongestStep, so that a
            // chip never slides past the centre it should stop at and its spring stays calm.
            const float frame = static_cast<float>(time.deltaTime);
            const int steps = std::max(1, static_cast<int>(std::ceil(frame / kLongestStep - 1e-3f)));
            const float dt = frame / static_cast<float>(steps);
            bool land = false;
            for (int step = 0; step < steps && !land; ++step) {
                if (IsZero(chip.impuls)) {
                    chip.velocity = chip.velocity == 0 ? tuning.chip_start_velosity : chip.velocity;
                    chip.velocity =
                        std::min(chip.velocity + tuning.chip_acceleration * dt, tuning.chip_max_velocity);
                    engine::Vec3 offset = transform.localPosition();
                    offset.z = 0;
                    transform.SetLocalPosition(offset);
                    // Nearly centred, or the step would carry it past the centre: at top speed a step
                    // is longer than the landing window is wide, and a chip that only ever jumped
                    // across the centre would never land.
                    const float step = chip.velocity * dt;
                    if (chip.slot && (dt > SquaredLength(offset) || step * step >= SquaredLength(offset))) {
                        if (!chip.slot->GravityReaction()) {
                            land = true;
                            break;
                        }
                        // It fell on: the slide goes on from the new slot.
                        offset = transform.localPosition();
                    }
                    transform.SetLocalPosition(offset + SlideDirection(offset) * (chip.velocity * dt));
                } else {
                    const float reach = tuning.slot_offset * 0.5f;
                    if (chip.slot && SquaredLength(transform.localPosition()) < reach)
                        chip.slot->GravityReaction();
                    if (SquaredLength(chip.impuls) > IChip::maxImpuls * IChip::maxImpuls)
                        chip.impuls = chip.impuls.Normalized() * IChip::maxImpuls;
                    transform.SetPosition(transform.position() + chip.impuls * dt);
                    transform.SetPosition(transform.position() - transform.localPosition() * dt);
                    const engine::Vec3 offset = transform.localPosition();
                    chip.impuls -= chip.impuls * dt;
                    chip.impuls -= offset * (kSpringFactor * dt);
                    chip.impuls = chip.impuls * std::max(0.0f, 1.0f - kDampingFactor * dt);
                    if (dt > SquaredLength(offset) &&
                        SquaredLength(chip.impuls) < IChip::minImpuls * IChip::minImpuls)
                        chip.impuls = {};
                }
            }
            if (land) {
                phase = Phase::Land;
                continue;
            }
            co_await engine::NextFrame{};
            if (!self || self->killed()) co_return;
            chip.falling = false;
            continue;
        }

        // Land: the last stretch at the chip's speed, never past the centre.
        while (!IsZero(transform.localPosition())) {
            const float step = static_cast<float>(time.deltaTime) * chip.velocity;
            transform.SetLocalPosition(engine::Vec3::MoveTowards(transform.localPosition(), {}, step));
            co_await engine::NextFrame{};
            if (!self || self->killed()) co_return;
        }
        chip.falling = false;
        chip.velocity = 0;
        if (chip.toLand) {
            chip.OnLand();
            chip.toLand = false;
        }
        phase = Phase::Idle;
    }
}

} // namespace Tessal::GameCore
