#pragma once

#include "engine/Math.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Image.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A layout document that cannot be read: the message names the file, the element and the problem.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LayoutKind { Element, Image, Text, Button };

// One element of a layout: its rectangle inside its parent and the widget it carries.
struct LayoutNode {
    LayoutKind kind = LayoutKind::Element;
    std::string name;
    std::string where; // "Popups/PopupSetting.xml: element "Title" (line 7)", for messages

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    float rotation = 0;
    float scale = 1;
    bool active = true;
    // A canvas group on the element: its alpha and whether it catches the pointer.
    std::optional<float> alpha;
    bool blocksRaycasts = true;

    // Images and buttons.
    std::string sprite;
    Color color = Color::White();
    bool preserveAspect = false;
    Image::Fill fill = Image::Fill::None;
    float fillAmount = 1;
    bool raycast = true;
    // Texts.
    std::string text;
    TextStyle style{FontFace::Regular, 48, Color::White(), TextAlign::Centre, VerticalAlign::Middle};
    // Buttons: the named action a click runs, and the click sound.
    std::string action;
    std::string sound;
    bool interactable = true;

    // Attributes the reading game allowed beyond these (a localisation key, a live counter...).
    std::map<std::string, std::string, std::less<>> extras;
    std::vector<LayoutNode> children;

    const std::string* Extra(std::string_view key) const;
};

// A whole document: the root element (it fills its parent unless told otherwise) and the root's
// own settings for whoever builds it (a popup's background colour, its animation...).
struct LayoutDocument {
    std::string source;
    std::string kind; // the class the document is the template of; empty when it says none
    std::map<std::string, std::string, std::less<>> properties;
    LayoutNode root;

    // Every element, depth first, the root included.
    std::vector<const LayoutNode*> Nodes() const;
    const LayoutNode* Find(std::string_view name) const;
};

struct LayoutReadOptions {
    // Attribute names any element may carry besides the format's own; they land in `extras`.
    std::vector<std::string> extraAttributes;
};

// Reads the layout format:
//   <Layout kind="PopupSetting" background="#00000099">        root: settings and a rectangle
//     <Image name="Panel" anchor="centre" size="920,1200" sprite="popup_panel">
//       <Text name="Title" anchor="top" pos="0,-60" size="800,120" fontSize="80" face="bold">Settings</Text>
//       <Button name="Close" anchor="top-right" pos="-30,-30" size="120,120" sprite="button_close"
//               action="close"/>
//     </Image>
//   </Layout>
// Elements: Element (a bare rectangle), Image, Text, Button (an image that clicks). Geometry:
// anchor (a preset or "minX,minY,maxX,maxY"), pivot "x,y", pos "x,y" (from the anchors), size
// "w,h" (beyond the anchors' span), rotation, scale, active, alpha, blocksRaycasts. A text is its
// `text` attribute or the element's content (CDATA keeps rich-text tags readable). Names are
// unique in a document. Anything else, or a value that does not read, is a LayoutError naming
// `source`, the element and the problem.
LayoutDocument ReadLayout(std::string_view xml, std::string_view source,
                          const LayoutReadOptions& options = {});

// Limits that keep a hostile document from exhausting the game.
inline constexpr int kLayoutMaxDepth = 32;
inline constexpr size_t kLayoutMaxElements = 4096;
inline constexpr float kLayoutMaxExtent = 100000;

} // namespace engine::ui
