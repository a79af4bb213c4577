/*
 * Turns the text of an XML document into plain prototype records and reads typed values from them.
 * ParsePrototypeDocument walks the root's children, ReadPrototype splits each prototype into name,
 * kind, values and visuals, and ReadNode copies elements recursively, so nothing refers to the XML
 * document once parsing returns. Later the typed readers look up an attribute by name: a missing
 * one gives the caller's fallback, while a present but unreadable one throws ContentError. Unknown
 * elements and attributes at the prototype level throw as well.
 */
#include "core/content/PrototypeData.h"

#include "core/content/ContentError.h"

#include <charconv>
#include <fmt/format.h>
#include <pugixml.hpp>

namespace Tessal::GameCore {

// Searches in file order, so the first of two equal keys wins. The pointer leads into this node
// and is good only while its attributes stay unchanged.
const std::string* PrototypeNode::Attr(std::string_view key) const {
    for (auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

std::string PrototypeNode::String(std::string_view key, std::string_view fallback) const {
    const std::string* v = Attr(key);
    return v ? *v : std::string(fallback);
}

namespace {

// The attribute must be present, as its text is dereferenced for the message; the readers call
// this only after Attr has found it.
[[noreturn]] void BadValue(const PrototypeNode& node, std::string_view key, std::string_view type) {
    throw ContentError(fmt::format("attribute {} of <{}> is \"{}\", which is not {}", key, node.name,
                                   *node.Attr(key), type));
}

template <class T> bool ReadNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so the end check is what refuses "12px", or "1.5" read as an int. A value out of range
    // sets ec and fails too, as 3000000000 does for a 32-bit int.
    return ec == std::errc{} && ptr == end && !text.empty();
}

} // namespace

int PrototypeNode::Int(std::string_view key, int fallback) const {
    const std::string* v = Attr(key);
    // Only absence gives the fallback; an attribute that is present but empty throws.
    if (!v) return fallback;
    int out = 0;
    if (!ReadNumber(*v, out)) BadValue(*this, key, "an integer");
    return out;
}

float PrototypeNode::Float(std::string_view key, float fallback) const {
    const std::string* v = Attr(key);
    if (!v) return fallback;
    float out = 0;
    if (!ReadNumber(*v, out)) BadValue(*this, key, "a number");
    return out;
}

bool PrototypeNode::Bool(std::string_view key, bool fallback) const {
    const std::string* v = Attr(key);
    if (!v) return fallback;
    // The comparison is exact, so "True" or "yes" ends in the error.
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    BadValue(*this, key, "true or false");
}

ItemColor PrototypeNode::Color(std::string_view key, ItemColor fallback) const {
    const std::string* v = Attr(key);
    if (!v) return fallback;
    // The name is tried first, then the number. A number that FromInt does not accept ends in the
    // same error as unreadable text.
    if (auto byName = ItemColorUtils::Parse(*v)) return *byName;
    int number = 0;
    if (ReadNumber(*v, number))
        if (auto byValue = ItemColorUtils::FromInt(number)) return *byValue;
    BadValue(*this, key, "a colour");
}

const PrototypeNode* PrototypeNode::Child(std::string_view elementName) const {
    for (const PrototypeNode& c : children)
        if (c.name == elementName) return &c;
    return nullptr;
}

// Looks at direct children only and keeps file order. The pointers lead into `children`, so the
// node must outlive them unchanged.
std::vector<const PrototypeNode*> PrototypeNode::Children(std::string_view elementName) const {
    std::vector<const PrototypeNode*> out;
    for (const PrototypeNode& c : children)
        if (c.name == elementName) out.push_back(&c);
    return out;
}

namespace {

PrototypeNode ReadNode(const pugi::xml_node& element) {
    PrototypeNode node;
    node.name = element.name();
    for (const pugi::xml_attribute& a : element.attributes())
        node.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : element.children()) {
        // Text on both sides of a child element is joined without a separator: "ab" before it and
        // "cd" after it become "abcd".
        if (child.type() == pugi::node_element)
            node.children.push_back(ReadNode(child));
        else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            node.text += child.value();
    }
    return node;
}

std::string Required(const pugi::xml_node& element, const char* attribute, const std::string& file) {
    // pugixml gives an empty string for a missing attribute, so missing and empty fail alike.
    std::string value = element.attribute(attribute).value();
    if (value.empty())
        throw ContentError(fmt::format("{}: <{}> at offset {} needs a {} attribute", file, element.name(),
                                       element.offset_debug(), attribute));
    return value;
}

std::shared_ptr<const PrototypeData> ReadPrototype(const pugi::xml_node& element, const std::string& file) {
    auto data = std::make_shared<PrototypeData>();
    data->name = Required(element, "name", file);
    data->kind = Required(element, "kind", file);
    data->path = element.attribute("path").value();
    data->file = file;
    // A misspelt or misplaced attribute would otherwise be dropped without a word.
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        std::string_view key = attribute.name();
        if (key != "name" && key != "kind" && key != "path")
            throw ContentError(
                fmt::format("{}: prototype \"{}\" has an unknown attribute {}", file, data->name, key));
    }
    // Without a Values element the node keeps this name and has no attributes, so each typed
    // reader returns its fallback.
    data->values.name = "Values";
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view tag = child.name();
        if (tag == "Values") {
            data->values = ReadNode(child);
        } else if (tag == "Visuals") {
            // DestroyingEffect is taken out of the visuals and kept as a prototype name only;
            // PrototypeLibrary checks that such a prototype exists once all the folder's documents
            // are read. The other parts are kept whole and in order.
            for (const pugi::xml_node& part : child.children()) {
                if (part.type() != pugi::node_element) continue;
                if (std::string_view(part.name()) == "DestroyingEffect")
                    data->destroyingEffect = Required(part, "prototype", file);
                else
                    data->visuals.push_back(ReadNode(part));
            }
        } else {
            throw ContentError(
                fmt::format("{}: prototype \"{}\" has an unknown element <{}>", file, data->name, tag));
        }
    }
    return data;
}

} // namespace

PrototypeDocument ParsePrototypeDocument(std::string_view text, const std::string& file) {
    pugi::xml_document doc;
    // load_buffer parses a copy of its own, so `text` is left unchanged and needs no terminating
    // zero.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        throw ContentError(fmt::format("{}: not a readable XML document ({} at offset {})", file,
                                       parsed.description(), parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Prototypes")
        throw ContentError(
            fmt::format("{}: the root element must be <Prototypes>, not <{}>", file, root.name()));
    // Results gather in a local, so an error in any element leaves the caller with no half-read
    // document.
    PrototypeDocument out;
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        std::string_view tag = element.name();
        if (tag == "Prototype")
            out.prototypes.push_back(ReadPrototype(element, file));
        else if (tag == "Category")
            out.categories.push_back(Required(element, "path", file));
        else
            throw ContentError(fmt::format("{}: unknown element <{}> in <Prototypes>", file, tag));
    }
    return out;
}

} // namespace Tessal::GameCore
