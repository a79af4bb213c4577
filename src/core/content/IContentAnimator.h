#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A content's named-animation player, as gameplay sees it: clips by logical name ("Landing",
// "Destroying"). The presentation's player component implements it; unknown names do nothing.
class IContentAnimator {
public:
    virtual ~IContentAnimator() = default;
    virtual void Play(std::string_view name) = 0;
    virtual void Stop(std::string_view name) = 0;
    // Lets a looping clip finish its cycle, then stops it.
    virtual void Complete(std::string_view name) = 0;
    virtual bool IsPlaying(std::string_view name) const = 0;
    virtual std::vector<std::string> GetClipNames() const = 0;
};

} // namespace Tessal::GameCore
