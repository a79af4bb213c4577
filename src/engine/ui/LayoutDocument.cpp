/*
 * Reads layout XML into a tree of LayoutNode values and answers lookups on that tree. ReadLayout
 * makes a Reader for one document; it parses the XML, checks the root tag and lets Node descend
 * through the elements. For each element Node applies the anchor, then the other attributes, then
 * the default size, then the content and children. Attribute names are checked against per-kind
 * lists before their values are converted, and a value that does not convert ends the read with a
 * LayoutError. The name set and element count are shared by the whole descent, which makes a
 * Reader good for a single read.
 */
#include "engine/ui/LayoutDocument.h"

#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <set>

namespace engine::ui {

namespace {

// A named anchor: min and max are fractions of the parent's rectangle with y up, and the pivot is
// set along with them.
struct AnchorPreset {
    std::string_view name;
    Vec2 min, max, pivot;
};

// For example, "top-stretch" runs from (0,1) to (1,1), spanning the parent's width along its top
// edge, with the pivot at (0.5,1) so the element hangs down from that edge. The failure message in
// Anchor lists these names in this order.
constexpr AnchorPreset kPresets[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

// These lists decide which names are accepted, and Attribute decides what they do. A new attribute
// needs both: listed without a branch there, it would be accepted and ignored.
constexpr std::string_view kCommon[] = {"name",     "anchor", "pivot",  "pos",   "size",
                                        "rotation", "scale",  "active", "alpha", "blocksRaycasts"};
constexpr std::string_view kImage[] = {"sprite", "color", "preserveAspect", "fill", "fillAmount", "raycast"};
constexpr std::string_view kText[] = {"text",   "color", "fontSize",    "face",    "align",
                                      "valign", "wrap",  "lineSpacing", "minSize", "raycast"};
// Only the names a button adds; Allowed lets it take the image list as well.
constexpr std::string_view kButton[] = {"action", "sound", "interactable"};

template <size_t N> bool In(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Reads one document; every problem is thrown with the element it was found at.
class Reader {
public:
    // Keeps views and a reference, not copies, so the text, the source name and the options must
    // outlive the Reader.
    Reader(std::string_view xml, std::string_view source, const LayoutReadOptions& options)
        : xml_(xml), source_(source), options_(options) {}

    LayoutDocument Read() {
        pugi::xml_document doc;
        // With the default options pugixml drops comments and text made only of whitespace, so
        // indentation between elements does not reach Node. CDATA sections are kept.
        pugi::xml_parse_result parsed = doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default);
        if (!parsed)
            throw LayoutError(fmt::format("{}: line {}: not a readable XML document ({})", source_,
                                          LineOf(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0))),
                                          parsed.description()));
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "Layout")
            throw LayoutError(
                fmt::format("{}: the root element is <{}>, not <Layout>", source_, root.name()));
        LayoutDocument out;
        out.source = std::string(source_);
        // The root is read as a plain Element. Passing the document marks it as the root and gives
        // Node somewhere to put the kind and the properties.
        out.root = Node(root, LayoutKind::Element, 0, &out);
        return out;
    }

private:
    // Being noreturn, it lets Flag and Choice end in a failure without returning a value.
    [[noreturn]] void Fail(const std::string& where, std::string_view problem) const {
        throw LayoutError(fmt::format("{}: {}", where, problem));
    }

    size_t LineOf(size_t offset) const {
        offset = std::min(offset, xml_.size());
        return 1 + static_cast<size_t>(
                       std::count(xml_.begin(), xml_.begin() + static_cast<ptrdiff_t>(offset), '\n'));
    }

    std::string Where(pugi::xml_node e, std::string_view name) const {
        const size_t line = LineOf(static_cast<size_t>(std::max<ptrdiff_t>(e.offset_debug(), 0)));
        if (name.empty()) return fmt::format("{}: element <{}> (line {})", source_, e.name(), line);
        return fmt::format("{}: element \"{}\" (line {})", source_, name, line);
    }

    // Reads the whole text as one finite number or gives nothing: " 1.5 " is 1.5, while "1.5px"
    // and an empty text are refused.
    static std::optional<float> Number(std::string_view text) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        // from_chars takes no leading plus sign, so it is dropped first.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Checking the end pointer refuses trailing characters, and isfinite refuses "inf" and
        // "nan", which from_chars would read.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
            return std::nullopt;
        return v;
    }

    // Splits at commas and demands exactly N numbers. For N = 2, "920,1200" gives 920 and 1200;
    // "920" leaves the loop with i = 1 and fails below; "1,2,3" fails at its third part.
    template <size_t N>
    std::array<float, N> Numbers(std::string_view text, const std::string& where,
                                 std::string_view attribute) const {
        std::array<float, N> out{};
        size_t i = 0;
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            const std::string_view part =
                text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            // Testing i before parsing turns a surplus part into a failure, which keeps the write
            // to out[i] in bounds.
            std::optional<float> v = i < N ? Number(part) : std::nullopt;
            // The limit holds on both sides of zero, so -100000 passes and -100001 does not.
            if (!v || std::fabs(*v) > kLayoutMaxExtent)
                Fail(where,
                     fmt::format("{}=\"{}\" is not {} numbers separated by commas", attribute, text, N));
            out[i++] = *v;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (i != N)
            Fail(where, fmt::format("{}=\"{}\" is not {} numbers separated by commas", attribute, text, N));
        return out;
    }

    Vec2 Pair(std::string_view text, const std::string& where, std::string_view attribute) const {
        auto v = Numbers<2>(text, where, attribute);
        return {v[0], v[1]};
    }

    // Both bounds are included: an alpha of 0 or 1 is accepted.
    float Scalar(std::string_view text, const std::string& where, std::string_view attribute, float lo,
                 float hi) const {
        std::optional<float> v = Number(text);
        if (!v || *v < lo || *v > hi)
            Fail(where, fmt::format("{}=\"{}\" is not a number from {} to {}", attribute, text, lo, hi));
        return *v;
    }

    // The match is exact, so "True", "1" and " true" are refused.
    bool Flag(std::string_view text, const std::string& where, std::string_view attribute) const {
        if (text == "true") return true;
        if (text == "false") return false;
        Fail(where, fmt::format("{}=\"{}\" is neither true nor false", attribute, text));
    }

    Color Colour(std::string_view text, const std::string& where, std::string_view attribute) const {
        std::optional<Color> c = ParseColor(text);
        if (!c)
            Fail(where,
                 fmt::format("{}=\"{}\" is not a colour (#RRGGBB, #RRGGBBAA or a name)", attribute, text));
        return *c;
    }

    // Looks the text up in a table of names. The names passed on the way are gathered, so by the
    // time nothing has matched the message can list the full table.
    template <class E, size_t N>
    E Choice(std::string_view text, const std::pair<std::string_view, E> (&choices)[N],
             const std::string& where, std::string_view attribute) const {
        std::string names;
        for (const auto& [name, value] : choices) {
            if (name == text) return value;
            names += names.empty() ? std::string(name) : ", " + std::string(name);
        }
        Fail(where, fmt::format("{}=\"{}\" is none of {}", attribute, text, names));
    }

    // Names the format itself knows for a kind. A false here is not yet an error: Node still tries
    // the extras and, on the root, the properties.
    static bool Allowed(LayoutKind kind, std::string_view attribute) {
        if (In(kCommon, attribute)) return true;
        switch (kind) {
        case LayoutKind::Element:
            return false;
        case LayoutKind::Image:
            return In(kImage, attribute);
        case LayoutKind::Text:
            return In(kText, attribute);
        case LayoutKind::Button:
            return In(kImage, attribute) || In(kButton, attribute);
        }
        return false;
    }

    // "Layout" is absent, so it is refused as a child; Read checks the root's tag itself.
    static std::optional<LayoutKind> KindOf(std::string_view tag) {
        if (tag == "Element") return LayoutKind::Element;
        if (tag == "Image") return LayoutKind::Image;
        if (tag == "Text") return LayoutKind::Text;
        if (tag == "Button") return LayoutKind::Button;
        return std::nullopt;
    }

    // Tries the presets first, then four numbers. "0,0.5,1,1" ties the element to the upper half
    // of its parent.
    void Anchor(LayoutNode& node, std::string_view text, const std::string& where) const {
        for (const AnchorPreset& p : kPresets)
            if (p.name == text) {
                node.anchorMin = p.min;
                node.anchorMax = p.max;
                node.pivot = p.pivot;
                return;
            }
        // A text without a comma is taken for a misspelt preset, so the message lists the presets
        // instead of complaining about numbers.
        if (text.find(',') == std::string_view::npos) {
            std::string names;
            for (const AnchorPreset& p : kPresets)
                names += names.empty() ? std::string(p.name) : ", " + std::string(p.name);
            Fail(where, fmt::format("anchor=\"{}\" is none of {}, nor \"minX,minY,maxX,maxY\"", text, names));
        }
        auto v = Numbers<4>(text, where, "anchor");
        for (float f : v)
            if (f < 0 || f > 1) Fail(where, fmt::format("anchor=\"{}\" has a value outside 0 to 1", text));
        // Equal values are fine: they make that axis a fixed one.
        if (v[0] > v[2] || v[1] > v[3])
            Fail(where, fmt::format("anchor=\"{}\" has its minimum above its maximum", text));
        node.anchorMin = {v[0], v[1]};
        node.anchorMax = {v[2], v[3]};
        // Explicit anchors bring a centred pivot, which a pivot attribute can still replace
        // because Node applies the anchor first.
        node.pivot = {0.5f, 0.5f};
    }

    // Expects a key that Allowed has accepted for this node's kind; a key without a branch falls
    // through with no effect.
    void Attribute(LayoutNode& node, std::string_view key, std::string_view value,
                   const std::string& where) const {
        if (key == "name") {
            // Read before everything else.
        } else if (key == "anchor") {
            Anchor(node, value, where);
        } else if (key == "pivot") {
            node.pivot = Pair(value, where, key);
        } else if (key == "pos") {
            node.position = Pair(value, where, key);
        } else if (key == "size") {
            node.size = Pair(value, where, key);
        } else if (key == "rotation") {
            node.rotation = Scalar(value, where, key, -360, 360);
        } else if (key == "scale") {
            node.scale = Scalar(value, where, key, 0, 100);
        } else if (key == "active") {
            node.active = Flag(value, where, key);
        } else if (key == "alpha") {
            node.alpha = Scalar(value, where, key, 0, 1);
        } else if (key == "blocksRaycasts") {
            node.blocksRaycasts = Flag(value, where, key);
            // The builder adds a canvas group only when alpha is set, so this flag needs a value
            // there. An alpha read earlier is kept, and one read later replaces the 1.
            if (!node.alpha) node.alpha = 1;
        } else if (key == "sprite") {
            node.sprite = std::string(value);
        } else if (key == "color") {
            node.color = Colour(value, where, key);
        } else if (key == "preserveAspect") {
            node.preserveAspect = Flag(value, where, key);
        } else if (key == "fill") {
            static constexpr std::pair<std::string_view, Image::Fill> kFills[] = {
                {"none", Image::Fill::None},
                {"horizontal", Image::Fill::Horizontal},
                {"vertical", Image::Fill::Vertical}};
            node.fill = Choice(value, kFills, where, key);
        } else if (key == "fillAmount") {
            node.fillAmount = Scalar(value, where, key, 0, 1);
        } else if (key == "raycast") {
            node.raycast = Flag(value, where, key);
        } else if (key == "text") {
            node.text = std::string(value);
        } else if (key == "fontSize") {
            node.style.size = Scalar(value, where, key, 1, 1000);
        } else if (key == "minSize") {
            node.style.minSize = Scalar(value, where, key, 0, 1000);
        } else if (key == "lineSpacing") {
            node.style.lineSpacing = Scalar(value, where, key, 0.1f, 10);
        } else if (key == "face") {
            static constexpr std::pair<std::string_view, FontFace> kFaces[] = {{"regular", FontFace::Regular},
                                                                               {"bold", FontFace::Bold}};
            node.style.face = Choice(value, kFaces, where, key);
        } else if (key == "align") {
            static constexpr std::pair<std::string_view, TextAlign> kAligns[] = {
                {"left", TextAlign::Left},
                {"centre", TextAlign::Centre},
                {"center", TextAlign::Centre},
                {"right", TextAlign::Right}};
            node.style.align = Choice(value, kAligns, where, key);
        } else if (key == "valign") {
            static constexpr std::pair<std::string_view, VerticalAlign> kAligns[] = {
                {"top", VerticalAlign::Top},
                {"middle", VerticalAlign::Middle},
                {"bottom", VerticalAlign::Bottom}};
            node.style.verticalAlign = Choice(value, kAligns, where, key);
        } else if (key == "wrap") {
            node.style.wrap = Flag(value, where, key) ? TextWrap::Wrap : TextWrap::NoWrap;
        } else if (key == "action") {
            // An empty action stands for "none" in the node, and the builder would record nothing
            // for it.
            if (value.empty()) Fail(where, "action=\"\" names no action");
            node.action = std::string(value);
        } else if (key == "sound") {
            node.sound = std::string(value);
        } else if (key == "interactable") {
            node.interactable = Flag(value, where, key);
        }
    }

    // Whether the caller's options list this name as an additional attribute.
    bool Extra(std::string_view key) const {
        return std::find(options_.extraAttributes.begin(), options_.extraAttributes.end(), key) !=
               options_.extraAttributes.end();
    }

    // Reads one element and, by recursion, everything below it. A non-null document means this is
    // the root, which alone may carry a kind and free properties.
    LayoutNode Node(pugi::xml_node e, LayoutKind kind, int depth, LayoutDocument* document) {
        // Counted over the whole document, not per parent: element 4096 is accepted and the next
        // one fails before its attributes are read.
        if (++count_ > kLayoutMaxElements)
            Fail(Where(e, ""), fmt::format("the document has more than {} elements", kLayoutMaxElements));
        LayoutNode node;
        node.kind = kind;
        node.name = e.attribute("name").value();
        node.where = Where(e, node.name);
        // insert reports false for a name already in the set. Unnamed elements skip the check, so
        // there may be many of them.
        if (!node.name.empty() && !names_.insert(node.name).second)
            Fail(node.where, "the name is used by an earlier element too");
        // The root fills what it is put under; any other element's size defaults where it is anchored.
        const bool root = document != nullptr;
        // Only a default: an anchor attribute on the root replaces it in the pass below.
        if (root) {
            node.anchorMin = {0, 0};
            node.anchorMax = {1, 1};
        }
        bool sized = false;
        // The anchor gets its own pass because it also writes the pivot. Applied in document
        // order, an anchor placed after a pivot attribute would overwrite it.
        for (pugi::xml_attribute a : e.attributes()) {
            const std::string_view key = a.name();
            if (key == "anchor") Attribute(node, key, a.value(), node.where);
        }
        for (pugi::xml_attribute a : e.attributes()) {
            const std::string_view key = a.name();
            const std::string_view value = a.value();
            if (key == "anchor") continue;
            // The order settles where a name lands: the format's own attributes win over the
            // extras, and the extras win over the root's properties. An extra that is also an
            // image attribute therefore sets the image's field on an Image but lands in extras on
            // a Text.
            if (root && key == "kind") {
                document->kind = std::string(value);
            } else if (Allowed(kind, key)) {
                Attribute(node, key, value, node.where);
                sized = sized || key == "size";
            } else if (Extra(key)) {
                node.extras.emplace(std::string(key), std::string(value));
            } else if (root) {
                // On the root an unknown name is a setting for the builder of the screen, not an
                // error.
                document->properties.emplace(std::string(key), std::string(value));
            } else {
                Fail(node.where, fmt::format("<{}> has no attribute \"{}\"", e.name(), key));
            }
        }
        // Runs after the anchor is known. With "top-stretch" the x anchors differ (0 and 1) and
        // the y anchors agree (1 and 1), giving a size of (0,100): the parent's full width, 100
        // high.
        if (!sized) {
            // A stretched axis takes its parent's length; a fixed one keeps the default size.
            node.size = {node.anchorMin.x != node.anchorMax.x ? 0.0f : 100.0f,
                         node.anchorMin.y != node.anchorMax.y ? 0.0f : 100.0f};
        }
        for (pugi::xml_node child : e.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                std::string_view content = child.value();
                if (kind != LayoutKind::Text) {
                    // Blank content, such as a CDATA section holding only spaces, is harmless
                    // outside a text and is skipped.
                    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) continue;
                    Fail(node.where, fmt::format("<{}> holds text; only <Text> does", e.name()));
                }
                // Tests that the attribute is present, not that it has a value, so text=""
                // together with content fails too.
                if (e.attribute("text"))
                    Fail(node.where, "the text is given twice, as an attribute and as content");
                // Appended because content can arrive in several pieces: plain text followed by a
                // CDATA section makes two nodes, joined here in document order.
                node.text += std::string(content);
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            std::optional<LayoutKind> childKind = KindOf(child.name());
            if (!childKind)
                Fail(Where(child, child.attribute("name").value()),
                     fmt::format("<{}> is no element of the format (Element, Image, Text, Button)",
                                 child.name()));
            if (kind == LayoutKind::Text)
                Fail(node.where, "a <Text> holds no elements (write rich-text tags inside CDATA)");
            // The root has depth 0, so 32 levels are allowed with the root included. Checking
            // before the call bounds this recursion and, with it, the later walks over the tree.
            if (depth + 1 >= kLayoutMaxDepth)
                Fail(Where(child, child.attribute("name").value()),
                     fmt::format("elements are nested deeper than {}", kLayoutMaxDepth));
            // The null document marks the child as not the root, so an unknown attribute on it is
            // an error.
            node.children.push_back(Node(child, *childKind, depth + 1, nullptr));
        }
        return node;
    }

    std::string_view xml_;
    std::string_view source_;
    const LayoutReadOptions& options_;
    // The names met so far, across all levels of the document.
    std::set<std::string, std::less<>> names_;
    size_t count_ = 0;
};

// Adds a node before its children, which gives document order.
void Collect(const LayoutNode& node, std::vector<const LayoutNode*>& out) {
    out.push_back(&node);
    for (const LayoutNode& child : node.children)
        Collect(child, out);
}

} // namespace

// Null means the attribute was absent; one given with an empty value returns a pointer to an empty
// string. The pointer leads into the node's own map and lasts no longer than that entry.
const std::string* LayoutNode::Extra(std::string_view key) const {
    auto it = extras.find(key);
    return it == extras.end() ? nullptr : &it->second;
}

// The pointers lead into this document's own tree, so moving the document or changing a children
// vector can leave them dangling.
std::vector<const LayoutNode*> LayoutDocument::Nodes() const {
    std::vector<const LayoutNode*> out;
    Collect(root, out);
    return out;
}

// Gathers the full node list on each call and then scans it, so many lookups are better served by
// one call to Nodes. An empty name finds the first unnamed element, and an unknown one gives null.
const LayoutNode* LayoutDocument::Find(std::string_view name) const {
    for (const LayoutNode* node : Nodes())
        if (node->name == name) return node;
    return nullptr;
}

// The Reader lives only for this call, so the result holds its own strings and does not depend on
// the XML text afterwards.
LayoutDocument ReadLayout(std::string_view xml, std::string_view source, const LayoutReadOptions& options) {
    return Reader(xml, source, options).Read();
}

} // namespace engine::ui
