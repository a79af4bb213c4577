/*
 * Turns the resource file's XML into the server address and the shared key. Load reads the file
 * and hands its bytes to Read, which parses them and lets RdmSharedKey::FromText check the key.
 * Failures show as log lines and empty fields, so a caller must test sharedKey before using it.
 */
#include "rdm/RdmSettings.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <pugixml.hpp>

namespace RdmNS {

RdmSettings RdmSettings::Read(std::string_view xml, std::string_view source) {
    RdmSettings settings;
    pugi::xml_document doc;
    pugi::xml_node node;
    // A document that does not parse leaves node null and so ends in the same error as one without
    // the element.
    if (doc.load_buffer(xml.data(), xml.size())) node = doc.child("RewardServer");
    if (!node) {
        engine::Log::Error("{}: no <RewardServer> element; the reward server cannot be reached", source);
        return settings;
    }
    settings.baseAddress = node.attribute("baseAddress").value();
    std::string problem;
    // In pugixml a missing attribute reads as empty text, which FromText refuses with "it has 0".
    settings.sharedKey = RdmSharedKey::FromText(node.attribute("sharedKey").value(), &problem);
    if (!settings.sharedKey)
        engine::Log::Error("{}: the shared key is unusable ({}); the reward server cannot be reached", source,
                           problem);
    return settings;
}

RdmSettings RdmSettings::Load(const std::filesystem::path& resourceDir) {
    const std::filesystem::path file = resourceDir / kFile;
    engine::FileRead read = engine::ReadRegularFile(file, engine::Links::Follow);
    if (!read.Ok()) {
        engine::Log::Error("{}: {}; the reward server cannot be reached", file.string(), read.reason);
        return {};
    }
    return Read(read.bytes, file.string());
}

} // namespace RdmNS
