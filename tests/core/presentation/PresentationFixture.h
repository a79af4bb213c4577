#pragma once

#include "core/base/Project.h"
#include "core/content/ContentKinds.h"
#include "core/content/ILiveContent.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"
#include "core/presentation/PresentationParts.h"
#include "core/presentation/SpritePart.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"

#include "support/KitFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace presentation_test {

using namespace Tessal::GameCore;

// An engine over a temporary resource folder: the shipped art, animations and sounds, and the
// content documents a test writes. Steps in fixed 1/60 s frames.
class PresentationTest : public testing_support::KitFixture {
protected:
    PresentationTest() : KitFixture("tessal-presentation") {}

    void SetUp() override {
        KitFixture::SetUp();
        // Other test kits put stand-ins in place of these builders; this one uses the real ones.
        RegisterSpritePart();
        RegisterPresentationParts();
        std::filesystem::create_directories(root / "data");
        const std::filesystem::path shipped = TESSAL_RESOURCE_DIR;
        for (const char* folder : {"Art", "Animations", "Audio"})
            std::filesystem::create_directory_symlink(shipped / folder, root / folder);
        std::filesystem::create_symlink(shipped / "AudioLibrary.xml", root / "AudioLibrary.xml");
    }

    engine::Engine& StartEngine() {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{42, root, root / "data"});
        return *engine;
    }
    void WriteDocument(const std::string& file, const std::string& text) {
        std::ofstream(root / "Content" / file) << text;
    }
    void CopyShippedDocument(const std::string& file) {
        std::filesystem::copy_file(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Content" / file,
                                   root / "Content" / file);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
    // Builds one prototype of `xml` (a <Prototypes> document) as an emitted copy would be built.
    engine::GameObject& Build(const std::string& xml, size_t index = 0) {
        PrototypeDocument doc = ParsePrototypeDocument(xml, "test.xml");
        engine::Ref<ILiveContent> made =
            ContentKinds::Build(engine->world(), doc.prototypes.at(index), nullptr);
        made->gameObject().SetActive(true);
        return made->gameObject();
    }
};

// Calls visit(prototype, clip) for each <Clip> of each `part` visual (Animator, Sound) that the
// shipped prototypes declare; returns how many there were.
template <class Visit> int ForEachShippedClip(std::string_view part, Visit visit) {
    int visited = 0;
    const engine::Resources shipped(TESSAL_RESOURCE_DIR);
    for (const auto& file : shipped.LoadAllText("Content", ".xml")) {
        const PrototypeDocument doc = ParsePrototypeDocument(file.text, file.path);
        for (const auto& prototype : doc.prototypes)
            for (const PrototypeNode& visual : prototype->visuals)
                if (visual.name == part)
                    for (const PrototypeNode* clip : visual.Children("Clip")) {
                        visit(*prototype, *clip);
                        ++visited;
                    }
    }
    return visited;
}

} // namespace presentation_test
