/*
 * Carries an element's attributes from load to save as plain text, in document order.
 */
#include "meta/StoredSpinTask.h"

#include <pugixml.hpp>

namespace Quorvin {

void StoredSpinTask::Serialize(pugi::xml_node& element) const {
    for (const auto& [name, value] : attributes_)
        element.append_attribute(name.c_str()) = value.c_str();
}

void StoredSpinTask::Deserialize(const pugi::xml_node& element) {
    // A second read replaces the list rather than adding to it.
    attributes_.clear();
    for (pugi::xml_attribute a : element.attributes())
        attributes_.emplace_back(a.name(), a.value());
}

} // namespace Quorvin
