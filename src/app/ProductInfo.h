#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quorvin {

// The product's name, version and maker, and the addresses its settings screens open: settings of
// the resources ("Product.xml"), read once. A missing or broken file leaves the fields empty (and
// is logged), and an empty address opens nothing.
struct ProductInfo {
    static constexpr std::string_view kFile = "Product.xml";

    std::string name;
    std::string version;
    std::string company;
    std::string privacyPolicy;
    std::string otherGames;
    std::string supportMail;
    // The store listing, where a player without an in-app review prompt rates the game.
    std::string storePage;
    // The terms of the cash-out, opened from the account popup.
    std::string termsPage;

    static const ProductInfo& of(engine::Engine& engine);
    static ProductInfo read(std::string_view xml, std::string_view source);
};

} // namespace Quorvin
