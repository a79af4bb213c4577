#pragma once

#include <string>

namespace engine {

// Hands an address to the desktop's own handler (browser, mail program) through SDL, which starts
// it with the address as one argument, never through a shell. False with the reason when it fails.
bool OpenUrlInSystem(const std::string& url, std::string& error);

} // namespace engine
