#pragma once

#include "core/content/IGenerated.h"

namespace Tessal::GameCore {

// Generated only while the kind's own condition holds.
class IGeneratedWithCondition : public IGenerated {
public:
    virtual bool GenerationCondition() = 0;
};

} // namespace Tessal::GameCore
