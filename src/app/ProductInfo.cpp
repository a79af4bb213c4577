/*
 * Turns the attributes of one XML element into strings and caches the result per resource root,
 * failures included, so each root is loaded and parsed once.
 */
#include "app/ProductInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <map>
#include <pugixml.hpp>

namespace Quorvin {

ProductInfo ProductInfo::read(std::string_view xml, std::string_view source) {
    ProductInfo info;
    pugi::xml_document doc;
    // Stays a null node when parsing fails, so broken XML and a missing element share one error
    // path.
    pugi::xml_node product;
    if (doc.load_buffer(xml.data(), xml.size())) product = doc.child("Product");
    if (!product) {
        engine::Log::Error("{}: no <Product> element; the game goes without its name and addresses", source);
        return info;
    }
    // pugixml gives an empty string for an absent attribute, so a partial element needs no checks
    // here.
    info.name = product.attribute("name").value();
    info.version = product.attribute("version").value();
    info.company = product.attribute("company").value();
    info.privacyPolicy = product.attribute("privacyPolicy").value();
    info.otherGames = product.attribute("otherGames").value();
    info.supportMail = product.attribute("supportMail").value();
    info.storePage = product.attribute("storePage").value();
    info.termsPage = product.attribute("termsPage").value();
    return info;
}

const ProductInfo& ProductInfo::of(engine::Engine& engine) {
    // One per resource folder: tests run engines over other folders.
    static std::map<std::string, ProductInfo> read;
    const std::string root = engine.resources().root().string();
    auto it = read.find(root);
    if (it == read.end()) {
        std::optional<std::string> text = engine.resources().LoadText(kFile);
        // Map nodes do not move on later inserts, so references returned earlier stay valid.
        it = read.emplace(root, text ? ProductInfo::read(*text, kFile) : ProductInfo{}).first;
        if (!text) engine::Log::Error("{} is missing; the game goes without its name and addresses", kFile);
    }
    return it->second;
}

} // namespace Quorvin
