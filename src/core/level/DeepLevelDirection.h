#pragma once

#include <cstdint>

namespace Tessal::GameCore {

// Which way the window of a tall level travels.
enum class DeepLevelDirection : int32_t { Down = 0, Up = 1 };

} // namespace Tessal::GameCore
