#pragma once

#include "core/base/ItemColor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

// One element of a prototype's data, kept after the document is gone: attributes in file order,
// child elements and text. Kinds read their editor values from it.
struct PrototypeNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<PrototypeNode> children;
    std::string text;

    const std::string* Attr(std::string_view key) const;
    bool Has(std::string_view key) const { return Attr(key) != nullptr; }
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    // The typed readers throw ContentError naming the attribute when the text is not of that type.
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    // A colour by name ("Red") or by its integer value.
    ItemColor Color(std::string_view key, ItemColor fallback) const;

    const PrototypeNode* Child(std::string_view elementName) const;
    std::vector<const PrototypeNode*> Children(std::string_view elementName) const;
};

// Everything the registry knows of one prototype, as declared in a resource document.
struct PrototypeData {
    std::string name;
    std::string kind;
    std::string path;                   // editor folder
    std::string file;                   // the document it came from, for error messages
    std::string destroyingEffect;       // prototype name of the effect shown when it is destroyed
    std::vector<PrototypeNode> visuals; // presentation parts (sprites, animator, sound), in order
    PrototypeNode values;               // the kind's editor values
};

// The prototypes of one document and its editor folders.
struct PrototypeDocument {
    std::vector<std::shared_ptr<const PrototypeData>> prototypes;
    std::vector<std::string> categories;
};

// Reads a prototype document; throws ContentError naming `file` when it is malformed.
PrototypeDocument ParsePrototypeDocument(std::string_view text, const std::string& file);

} // namespace Tessal::GameCore
