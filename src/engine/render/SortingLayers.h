#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

// The named sorting layers, back to front. "Default" always exists; a name that is not listed
// sorts as "Default" and is reported once.
class SortingLayers {
public:
    SortingLayers();
    // Replaces the list; "Default" is added at the front when the list lacks it.
    void Set(std::vector<std::string> backToFront);
    const std::vector<std::string>& names() const { return names_; }
    int IndexOf(std::string_view name) const;

private:
    std::vector<std::string> names_;
    mutable std::unordered_set<std::string> reported_;
};

} // namespace engine
