/*
 * Reads an XML sound library into the assistant's lists. Entries gather in local lists first and
 * are appended only after the whole document has been read, so an error at the last element still
 * leaves the assistant as it was.
 */
#include "core/presentation/AudioAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

#include <pugixml.hpp>

namespace Tessal::GameCore {

void AudioAssistant::LoadLibrary(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.child("AudioLibrary");
    if (!parsed || !root) {
        engine::Log::Error("audio: {}: {}", source,
                           parsed ? "the root element is not <AudioLibrary>" : parsed.description());
        return;
    }
    engine::AudioMixer& mixer = engine().Service<engine::AudioMixer>();
    std::vector<MusicTrack> readTracks;
    std::vector<Sound> readSounds;
    for (const pugi::xml_node& node : root.children()) {
        // Comments and stray text between the elements are not entries and must not count as
        // errors.
        if (node.type() != pugi::node_element) continue;
        const std::string_view tag = node.name();
        const std::string name = node.attribute("name").value();
        if (name.empty() || (tag != "Track" && tag != "Sound")) {
            engine::Log::Error("audio: {}: <{}> at offset {} is neither a named <Track> nor a named <Sound>",
                               source, tag, node.offset_debug());
            return;
        }
        const std::string path = node.attribute("path").value();
        const int id = node.attribute("id").as_int(0);
        const std::string fullName = path.empty() ? name : path + "/" + name;
        if (tag == "Track") {
            // A track is kept even if the mixer yields no clip for it; asking for it then fades to
            // silence.
            readTracks.push_back({name, path, fullName, mixer.Clip(node.attribute("clip").value()), id});
            continue;
        }
        Sound sound{name, path, fullName, {}, id};
        // Clips the mixer cannot supply are left out, so the random pick in PlayShot never lands
        // on a null one.
        for (const pugi::xml_node& clip : node.children("Clip"))
            if (auto loaded = mixer.Clip(clip.attribute("name").value())) sound.clips.push_back(loaded);
        readSounds.push_back(std::move(sound));
    }
    tracks.insert(tracks.end(), readTracks.begin(), readTracks.end());
    sounds.insert(sounds.end(), readSounds.begin(), readSounds.end());
}

} // namespace Tessal::GameCore
