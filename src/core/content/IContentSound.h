#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A content's named-sound player; the presentation's sound component implements it.
class IContentSound {
public:
    virtual ~IContentSound() = default;
    virtual void Play(std::string_view name) = 0;
    virtual std::vector<std::string> GetClipNames() const = 0;
};

} // namespace Tessal::GameCore
