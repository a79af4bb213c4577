#pragma once

#include <stdexcept>
#include <string>

namespace Tessal::GameCore {

// Broken content: a wrong emit request, or prototype data the registry cannot build.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tessal::GameCore
