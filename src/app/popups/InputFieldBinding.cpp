/*
 * Assembles a text entry from three named elements: "Email" takes "Email", "EmailText" and
 * "EmailPlaceholder". All three are required before the field is added, so a missing one throws
 * with the box unchanged.
 */
#include "app/popups/InputFieldBinding.h"

#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Quorvin {

engine::ui::InputField& AttachInputField(LayoutBinding& layout, const std::string& name) {
    engine::GameObject& box = layout.require(name);
    auto& text = layout.require<engine::ui::Text>(name + "Text");
    auto& placeholder = layout.require<engine::ui::Text>(name + "Placeholder");
    engine::ui::InputField& field = box.AddComponent<engine::ui::InputField>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    return field;
}

} // namespace Quorvin
