/*
 * Turns layer names into positions in a back-to-front list, where a higher index means further
 * forward.
 */
#include "engine/render/SortingLayers.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() : names_{"Default"} {}

void SortingLayers::Set(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    names_ = std::move(backToFront);
    // Names reported as unknown under the old list may be reported again under the new one.
    reported_.clear();
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    // The insert succeeds only the first time a name is seen, which limits the warning to one per
    // name.
    if (reported_.insert(std::string(name)).second)
        Log::Warning("render: unknown sorting layer \"{}\", drawn in \"Default\"", name);
    // This recursion ends at once because the constructor and Set both guarantee a "Default"
    // entry.
    return IndexOf("Default");
}

} // namespace engine
