#pragma once

#include "engine/anim/AnimationClip.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

// A broken animation document; the message names the clip, track and key at fault.
class AnimationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every clip of an animation document:
//   <animations>
//     <clip name="Landing" wrap="once|loop" length="0.3">
//       <track property="scale" path="Body" interpolation="linear|step|smooth">
//         <key time="0" value="1 1"/> ...
// `length` defaults to the last key's time. Colours may be written "#RRGGBB" or "#RRGGBBAA".
std::vector<AnimationClip> ParseAnimationClips(std::string_view xml);

} // namespace engine
