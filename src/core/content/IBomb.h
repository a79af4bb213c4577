/*
 * Destroyable content that can also be told to explode.
 */
#pragma once

#include "core/content/IDestroyable.h"

namespace Tessal::GameCore {

class IBomb : public IDestroyable {
public:
    virtual void Explode() = 0;
};

} // namespace Tessal::GameCore
