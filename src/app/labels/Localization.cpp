/*
 * Holds one shared table of texts, fills it from an XML resource and answers lookups through two
 * hooks, one for the game and one for the boosters. install empties and refills the table before
 * it sets the hooks; uninstall drops the hooks before it clears the table.
 */
#include "app/labels/Localization.h"

#include "core/boosters/IBooster.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "meta/Localize.h"

#include <pugixml.hpp>

namespace Quorvin {

Localization& Localization::table() {
    static Localization localization;
    return localization;
}

void Localization::install(engine::Engine& engine) {
    Localization& t = table();
    t.clear();
    if (std::optional<std::string> text = engine.resources().LoadText(kFile))
        t.read(*text, kFile);
    else
        engine::Log::Error("{} is missing; every text shows its key", kFile);
    localizeHook = [](std::string_view key) { return table().get(key); };
    // The kit's boosters read their titles, descriptions and first messages from the same table.
    Tessal::GameCore::IBooster::localize = localizeHook;
}

void Localization::uninstall() {
    localizeHook = nullptr;
    Tessal::GameCore::IBooster::localize = nullptr;
    table().clear();
}

void Localization::read(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    pugi::xml_node root;
    // A failed parse leaves `root` empty, so broken XML and a missing element take the same error
    // path.
    if (doc.load_buffer(xml.data(), xml.size())) root = doc.child("Localization");
    if (!root) {
        engine::Log::Error("{}: no <Localization> element; every text shows its key", source);
        return;
    }
    // Entries are added to what the table already holds, and for a repeated key the last text
    // wins.
    for (pugi::xml_node text : root.children("Text")) {
        const std::string key = text.attribute("key").value();
        if (key.empty()) {
            engine::Log::Warning("{}: a <Text> without a key (byte {}) is left out", source,
                                 text.offset_debug());
            continue;
        }
        // Rich-text tags in a text are written inside CDATA; the element's own text is the text.
        texts_[key] = text.text().get();
    }
}

const std::string& Localization::get(std::string_view key) {
    auto it = texts_.find(key);
    // After a miss the key is stored, so has() turns true and size() grows. Map nodes do not move,
    // so the returned reference holds until clear().
    if (it == texts_.end()) it = texts_.emplace(std::string(key), std::string(key)).first;
    return it->second;
}

} // namespace Quorvin
