/*
 * Turns an XML document into clips by descending from clip to track to key, checking each value as
 * it is read. Every level extends the "where" text it hands down, so an error names the exact
 * spot. The first fault throws and abandons the whole document; no partial list is returned. Code
 * that plays the clips relies on what is enforced here: tracks have at least one key, key times
 * never decrease, and looping clips have a positive length.
 */
#include "engine/anim/AnimationXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <pugixml.hpp>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw AnimationFormatError(where.empty() ? what : where + ": " + what);
}

// The number must fill the whole text, so "1.5s", an empty string and a leading space all give
// nullopt, as do infinities and NaN, which from_chars itself would accept.
std::optional<double> ParseNumber(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Runs of separators count as one, so "1, 2" gives two words and a blank text none. The words are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        size_t start = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Expects the caller to have checked the leading '#'; only the length and the digits are tested
// here. "#FF8000" gives 1, about 0.502, 0 and the preset alpha of 1.
std::optional<std::array<float, 4>> ParseHexColor(std::string_view text, int& count) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    std::array<float, 4> out{1, 1, 1, 1};
    // Six digits are an opaque colour, so both spellings mix in one track.
    count = 4;
    for (int i = 0; i < (text.size() == 9 ? 4 : 3); ++i) {
        unsigned byte = 0;
        auto part = text.substr(1 + 2 * i, 2);
        auto [end, ec] = std::from_chars(part.data(), part.data() + 2, byte, 16);
        if (ec != std::errc() || end != part.data() + 2) return std::nullopt;
        out[i] = static_cast<float>(byte) / 255.0f;
    }
    return out;
}

// How many numbers a key of a property may hold, both ends included. The upper bound never exceeds
// 4, which keeps ParseKey's writes inside the value array.
struct Arity {
    int min, max;
};
Arity ArityOf(AnimProperty p) {
    switch (p) {
    case AnimProperty::Position:
        return {2, 3};
    case AnimProperty::Scale:
        return {1, 3};
    case AnimProperty::Rotation:
        return {1, 1};
    case AnimProperty::Color:
        return {3, 4};
    case AnimProperty::Alpha:
        return {1, 1};
    }
    return {1, 1};
}

AnimProperty ParseProperty(std::string_view text, const std::string& where) {
    for (AnimProperty p : {AnimProperty::Position, AnimProperty::Scale, AnimProperty::Rotation,
                           AnimProperty::Color, AnimProperty::Alpha})
        if (text == ToString(p)) return p;
    Fail(where, fmt::format("unknown property \"{}\" (position, scale, rotation, color, alpha)", text));
}

Interpolation ParseInterpolation(std::string_view text, const std::string& where) {
    if (text.empty() || text == "linear") return Interpolation::Linear;
    if (text == "step") return Interpolation::Step;
    if (text == "smooth") return Interpolation::Smooth;
    Fail(where, fmt::format("unknown interpolation \"{}\" (linear, step, smooth)", text));
}

// The in-out `components` ties the keys of a track together: it is 0 until the first key sets it,
// and each later key must hold the same count. A position track that starts with "1 2" therefore
// rejects "1 2 3" further down.
Keyframe ParseKey(const pugi::xml_node& node, AnimProperty property, int& components,
                  const std::string& where) {
    Keyframe key;
    auto time = ParseNumber(node.attribute("time").as_string());
    // A missing attribute reads as an empty string, which is no number, so it fails here as well.
    if (!time || *time < 0)
        Fail(where, fmt::format("time \"{}\" is no time", node.attribute("time").as_string()));
    key.time = *time;
    std::string_view text = node.attribute("value").as_string();
    int count = 0;
    if (property == AnimProperty::Color && !text.empty() && text.front() == '#') {
        auto hex = ParseHexColor(text, count);
        if (!hex) Fail(where, fmt::format("colour \"{}\" is not #RRGGBB or #RRGGBBAA", text));
        key.value = *hex;
    } else {
        auto words = Words(text);
        Arity arity = ArityOf(property);
        if (static_cast<int>(words.size()) < arity.min || static_cast<int>(words.size()) > arity.max)
            Fail(where, fmt::format("{} needs {} to {} numbers, got \"{}\"", ToString(property), arity.min,
                                    arity.max, text));
        for (size_t i = 0; i < words.size(); ++i) {
            auto v = ParseNumber(words[i]);
            if (!v) Fail(where, fmt::format("\"{}\" is not a number", words[i]));
            key.value[i] = static_cast<float>(*v);
        }
        count = static_cast<int>(words.size());
    }
    if (components == 0) components = count;
    if (count != components)
        Fail(where, fmt::format("{} numbers where the track's first key has {}", count, components));
    return key;
}

AnimationTrack ParseTrack(const pugi::xml_node& node, const std::string& where) {
    AnimationTrack track;
    track.property = ParseProperty(node.attribute("property").as_string(), where);
    track.path = node.attribute("path").as_string();
    track.interpolation = ParseInterpolation(node.attribute("interpolation").as_string(), where);
    int components = 0;
    int index = 0;
    for (auto key : node.children("key")) {
        ++index;
        track.keys.push_back(
            ParseKey(key, track.property, components, fmt::format("{}, key {}", where, index)));
        // Only a step backwards is refused. Two keys may share a time, which makes the value jump
        // there instead of blending.
        if (track.keys.size() > 1 && track.keys.back().time < track.keys[track.keys.size() - 2].time)
            Fail(where, fmt::format("key {} comes before the key ahead of it", index));
    }
    // ParseClip takes the last key of every track without checking, so an empty track has to be
    // stopped here.
    if (track.keys.empty()) Fail(where, "a track needs at least one key");
    track.components = components;
    return track;
}

AnimationClip ParseClip(const pugi::xml_node& node, int index) {
    AnimationClip clip;
    clip.name = node.attribute("name").as_string();
    if (clip.name.empty()) Fail(fmt::format("clip {}", index), "a clip needs a name");
    const std::string where = fmt::format("clip \"{}\"", clip.name);
    std::string_view wrap = node.attribute("wrap").as_string("once");
    if (wrap == "once")
        clip.wrap = WrapMode::Once;
    else if (wrap == "loop")
        clip.wrap = WrapMode::Loop;
    else
        Fail(where, fmt::format("unknown wrap \"{}\" (once, loop)", wrap));
    int trackIndex = 0;
    double lastKey = 0;
    for (auto track : node.children("track")) {
        ++trackIndex;
        clip.tracks.push_back(ParseTrack(track, fmt::format("{}, track {}", where, trackIndex)));
        // Keys are in time order, so a track's last key is its latest. Tracks ending at 0.2 and
        // 0.5 give the clip a default length of 0.5.
        lastKey = std::max(lastKey, clip.tracks.back().keys.back().time);
    }
    clip.length = lastKey;
    // A written length replaces the derived one even when it is shorter than the last key, in
    // which case the later keys are not reached in playback.
    if (auto length = node.attribute("length")) {
        auto v = ParseNumber(length.as_string());
        if (!v || *v < 0) Fail(where, fmt::format("length \"{}\" is no length", length.as_string()));
        clip.length = *v;
    }
    // The cycle position is a remainder of a division by the length, so a loop of length 0 would
    // have no cycle. A once clip may have length 0 and simply shows its pose.
    if (clip.looping() && clip.length <= 0) Fail(where, "a looping clip needs a length above 0");
    return clip;
}

} // namespace

// The returned clips copy all their text and numbers, so they outlive both the parsed document and
// the caller's buffer.
std::vector<AnimationClip> ParseAnimationClips(std::string_view xml) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) Fail("", fmt::format("not XML ({} at byte {})", parsed.description(), parsed.offset));
    auto root = doc.child("animations");
    if (!root) Fail("", "the document's root is not <animations>");
    std::vector<AnimationClip> clips;
    int index = 0;
    for (auto clip : root.children("clip"))
        clips.push_back(ParseClip(clip, ++index));
    return clips;
}

} // namespace engine
