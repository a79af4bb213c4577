#pragma once

#include "meta/ScheduledTask.h"

#include <string>
#include <utility>
#include <vector>

namespace Quorvin {

// Stands in for a lucky-wheel task until the wheel brings its own: it keeps the attributes of its
// stored element as they were read, so a save writes them back unchanged, and asks nothing of the
// clock.
class StoredSpinTask : public ScheduledTask {
public:
    explicit StoredSpinTask(std::string id) : ScheduledTask(std::move(id)) {}

    std::optional<NextCall> OnStart(engine::DateTime) override { return std::nullopt; }
    void Serialize(pugi::xml_node& element) const override;
    void Deserialize(const pugi::xml_node& element) override;

private:
    std::vector<std::pair<std::string, std::string>> attributes_;
};

} // namespace Quorvin
