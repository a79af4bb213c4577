#pragma once

#include <stdexcept>
#include <string>

namespace Tessal::GameCore {

// Text that does not have the form a value type expects (an int2 written wrongly in a level file).
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tessal::GameCore
