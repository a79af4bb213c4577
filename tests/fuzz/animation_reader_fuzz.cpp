// fuzz-links: tessal_engine
// Arbitrary bytes into the animation reader. It may refuse them (AnimationFormatError) but never
// crash, hang or leak; every track of a clip that reads keeps its keys in time order and can be
// sampled at any time.

#include "engine/anim/AnimationXml.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "animation reader property broken: %s\n", what);
    std::abort();
}

void Check(const engine::AnimationClip& clip) {
    for (const engine::AnimationTrack& track : clip.tracks) {
        for (size_t i = 1; i < track.keys.size(); ++i)
            if (track.keys[i].time < track.keys[i - 1].time) Broken("keys out of time order");
        const double length = std::isfinite(clip.length) ? clip.length : 1.0;
        for (double t : {-1.0, 0.0, length * 0.37, length, length + 1.0}) {
            const auto value = track.Sample(t);
            // A sample before the first key is that key's value.
            if (t < 0 && !track.keys.empty() && track.keys.front().time > 0 && value != track.keys.front().value)
                Broken("a sample before the first key is not its value");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const engine::AnimationClip& clip : engine::ParseAnimationClips(text))
            Check(clip);
    } catch (const engine::AnimationFormatError&) {
    }
    return 0;
}
