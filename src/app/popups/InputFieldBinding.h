#pragma once

#include <string>

namespace engine::ui {
class InputField;
}

namespace Quorvin {

class LayoutBinding;

// Layouts have no text-entry element: an entry is an Image `name` (its box) holding the Text
// "<name>Text" it writes into and the Text "<name>Placeholder" shown while it is empty.
engine::ui::InputField& AttachInputField(LayoutBinding& layout, const std::string& name);

} // namespace Quorvin
