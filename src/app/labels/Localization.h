#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quorvin {

// The game's texts by key, in English, from "Localization/English.xml":
//   <Localization language="English"><Text key="settings/title">Settings</Text>...</Localization>
// A key the table lacks is added with itself as its text, so a missing text shows itself.
class Localization {
public:
    static constexpr std::string_view kFile = "Localization/English.xml";

    static Localization& table();
    // Reads the resources' table (a broken or missing file is logged and leaves it empty) and makes
    // it the one the game's Localize() answers from.
    static void install(engine::Engine& engine);
    static void uninstall();

    void read(std::string_view xml, std::string_view source);
    const std::string& get(std::string_view key);
    bool has(std::string_view key) const { return texts_.contains(key); }
    size_t size() const { return texts_.size(); }
    void clear() { texts_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace Quorvin
