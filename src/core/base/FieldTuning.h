#pragma once

#include "core/base/Project.h"

namespace Tessal::GameCore {

// The field's tuning values from the running Project, or the game's defaults when the scene has
// none (a tool, a test of one part).
struct FieldTuning {
    float slot_offset = 0.7f;
    float chip_start_velosity = 4.0f;
    float chip_acceleration = 20.0f;
    float chip_max_velocity = 17.0f;

    static FieldTuning Current() {
        FieldTuning t;
        if (const Project* p = Project::main()) {
            t.slot_offset = p->slot_offset;
            t.chip_start_velosity = p->chip_start_velosity;
            t.chip_acceleration = p->chip_acceleration;
            t.chip_max_velocity = p->chip_max_velocity;
        }
        return t;
    }
};

} // namespace Tessal::GameCore
