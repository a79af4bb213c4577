#include "ContentTestKit.h"

#include "core/content/ContentError.h"

#include "engine/Resources.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <filesystem>
#include <map>
#include <string>

using namespace content_test;

namespace {

class ContentRegistry : public ContentFixture {};

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(ContentRegistry, BuildsTheMapFromTheDocumentsInOrder) {
    Content& registry = StartRegistry();
    ASSERT_TRUE(registry.initialized);
    std::vector<std::string> names;
    for (const auto& item : registry.cItems)
        names.push_back(item.item->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Slot", "RedChip", "BlueChip", "Stone", "Crate", "Dirt", "Pop",
                                               "CrackedChip"}));
    EXPECT_EQ(registry.cItems[4].path, "Blocks");
    EXPECT_EQ(registry.categories, std::vector<std::string>{"Chips"});
    EXPECT_EQ(registry.content.size(), 8u);
    // Prototypes are data only: they never wake and are not live contents.
    auto red = Content::GetPrefab<TestChip>("RedChip");
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->awoken());
    EXPECT_FALSE(red->gameObject().activeInHierarchy());
    EXPECT_EQ(red->colorValue, ItemColor::Red);
    EXPECT_EQ(red->shortName, "R");
    EXPECT_TRUE(ILiveContent::all.empty());
}

TEST_F(ContentRegistry, EmitMakesAnAwakeNamedInitialisedCopy) {
    StartRegistry();
    auto chip = Content::Emit<TestChip>("BlueChip");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->name(), "BlueChip");
    EXPECT_TRUE(chip->awoken());
    EXPECT_TRUE(chip->initialized());
    EXPECT_EQ(chip->original, Content::GetPrefab("BlueChip"));
    EXPECT_EQ(chip->colorValue, ItemColor::Blue);
    ASSERT_EQ(ILiveContent::all.size(), 1u);
    EXPECT_EQ(ILiveContent::all[0].Raw(), chip.get());
    // The destroying effect named in the data is resolved to its prototype.
    EXPECT_EQ(chip->destroyingEffect, Content::GetPrefab("Pop"));
}

TEST_F(ContentRegistry, EmitFromAnInstanceUsesItsOriginal) {
    StartRegistry();
    auto first = Content::Emit<TestChip>("RedChip");
    first->colorValue = ItemColor::Green; // changes to an instance are not copied
    auto second = Content::Emit<TestChip>(engine::Ref<ILiveContent>(first));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->original, Content::GetPrefab("RedChip"));
    EXPECT_EQ(second->colorValue, ItemColor::Red);
    EXPECT_TRUE(second->EqualContent(first.get()));
    EXPECT_TRUE(first->EqualContent(Content::GetPrefab("RedChip").get()));
    EXPECT_TRUE(Content::GetPrefab("RedChip")->EqualContent(first.get()));
    EXPECT_FALSE(first->EqualContent(Content::GetPrefab("BlueChip").get()));
    EXPECT_FALSE(first->EqualContent(nullptr));
}

TEST_F(ContentRegistry, EmitWithoutAReferenceTakesTheFirstPrototypeOfTheKind) {
    StartRegistry();
    auto block = Content::Emit<IBlock>(engine::Ref<ILiveContent>());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name(), "Crate");
    auto layered = Content::Emit<ILayered>(engine::Ref<ILiveContent>());
    ASSERT_TRUE(layered);
    EXPECT_EQ(engine::RefCast<ILiveContent>(layered)->name(), "Crate");
}

TEST_F(ContentRegistry, EmitByTypeAndName) {
    StartRegistry();
    auto any = Content::Emit(ContentType::Of<IChip>());
    ASSERT_TRUE(any);
    EXPECT_EQ(any->name(), "RedChip");
    auto block = Content::Emit(ContentType::Of<IBlock>());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name(), "Crate");
    auto named = Content::Emit(ContentType::Of<IChip>(), "Stone");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name(), "Stone");
    // The name exists but has no such part: nothing is made.
    EXPECT_FALSE(Content::Emit(ContentType::Of<IBlock>(), "Stone"));
    EXPECT_EQ(ILiveContent::all.size(), 3u);
}

TEST_F(ContentRegistry, EmitErrorsCarryTheirMessages) {
    StartRegistry();
    const std::string wrongReference = "This is a wrong reference. Use only original references from Content "
                                       "manager or instances which was created by original reference.";
    const std::string wrongName = "This is a wrong name. Content manager dosn't contain anything like this.";

    EXPECT_EQ(ErrorOf([] { (void)Content::Emit("Nope"); }), wrongName);
    EXPECT_EQ(ErrorOf([] { (void)Content::Emit<IChip>("Nope"); }), wrongName);
    EXPECT_EQ(ErrorOf([] { (void)Content::Emit(ContentType::Of<IChip>(), "Nope"); }), wrongName);
    // Capability interfaces are not live-content kinds, even when a prototype has them.
    for (const ContentType& type : {ContentType::Of<IColored>(), ContentType::Of<IDestroyable>()})
        EXPECT_EQ(ErrorOf([&] { (void)Content::Emit(type, "RedChip"); }),
                  "The ref type must be assignable from ILiveContent");
    EXPECT_EQ(ErrorOf([&] { (void)Content::Emit(ContentType::Of<IColored>()); }),
              "The ref type must be assignable from ILiveContent");
    // An object made by hand is neither a prototype nor made from one.
    auto& loose = engine->world().CreateObject("Loose").AddComponent<TestEffect>();
    EXPECT_EQ(ErrorOf([&] { (void)Content::Emit<ILiveContent>(loose.Self<ILiveContent>()); }),
              wrongReference);
    // A copy from GetItem has no original either.
    auto copy = Content::GetItem("Pop");
    ASSERT_TRUE(copy);
    EXPECT_EQ(ErrorOf([&] { (void)Content::Emit<ILiveContent>(copy); }), wrongReference);
    // A handle whose object died is refused, not read as "no reference".
    auto gone = Content::Emit<TestChip>("RedChip");
    engine::Ref<ILiveContent> goneRef(gone);
    gone->Kill();
    Frames(1);
    ASSERT_FALSE(goneRef);
    EXPECT_EQ(ErrorOf([&] { (void)Content::Emit<IChip>(goneRef); }), wrongReference);
}

TEST_F(ContentRegistry, EmitOfTheWrongKindMakesNothing) {
    StartRegistry();
    testing_support::LogCapture log;
    EXPECT_FALSE(Content::Emit<IBlock>("RedChip"));
    EXPECT_TRUE(log.Contains("has no", engine::LogLevel::Error));
    EXPECT_TRUE(ILiveContent::all.empty());
}

TEST_F(ContentRegistry, LookupsWithoutARegistryReturnNothing) {
    StartEngine();
    EXPECT_FALSE(Content::GetPrefab("RedChip"));
    EXPECT_FALSE(Content::GetItem("RedChip"));
    EXPECT_FALSE(Content::Emit("RedChip"));
    EXPECT_FALSE(Content::Emit<IChip>(engine::Ref<ILiveContent>()));
    EXPECT_TRUE(Content::GetPrefabList<IChip>().empty());
}

TEST_F(ContentRegistry, PrefabListKeepsOrderAndCondition) {
    StartRegistry();
    auto chips = Content::GetPrefabList<IChip>();
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0]->name(), "RedChip");
    EXPECT_EQ(chips[2]->name(), "Stone");
    EXPECT_EQ(chips[3]->name(), "CrackedChip");
    auto blue = Content::GetPrefab<IColored>([](IColored& c) { return c.color() == ItemColor::Blue; });
    ASSERT_TRUE(blue);
    EXPECT_EQ(engine::RefCast<ILiveContent>(blue)->name(), "BlueChip");
    EXPECT_TRUE(Content::GetPrefabList<IChip>([](IChip& c) { return c.name() == "X"; }).empty());
}

TEST_F(ContentRegistry, GetItemCopiesWithoutMakingALiveContent) {
    StartRegistry();
    auto copy = Content::GetItem<TestChip>("RedChip");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->awoken());
    EXPECT_FALSE(copy->initialized());
    EXPECT_FALSE(copy->original);
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_FALSE(Content::GetItem<IBlock>("RedChip")); // no copy made for a missing part
    auto placed = Content::GetItem("Pop", {1, 2, 0}, 90);
    EXPECT_EQ(placed->transform().position(), engine::Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(placed->transform().rotation(), 90);
}

TEST_F(ContentRegistry, VisualPartsAreBuiltOnInstancesAndInitializeWakesThem) {
    StartRegistry();
    auto chip = Content::Emit<TestChip>("RedChip");
    auto* animator = chip->GetComponent<TestAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->clips, (std::vector<std::string>{"Awake", "Destroying"}));
    EXPECT_EQ(animator->played, std::vector<std::string>{"Awake"});
    EXPECT_EQ(chip->animator.get(), animator);
    EXPECT_FALSE(chip->sound); // none declared: sound plays do nothing
    ISlotContent::Repaint(*chip, ItemColor::Purple);
    EXPECT_EQ(chip->colorValue, ItemColor::Purple);
    ASSERT_EQ(chip->transform().childCount(), 1u);
    EXPECT_EQ(chip->transform().GetChild(0)->gameObject().GetComponent<TestSprite>()->shown,
              ItemColor::Purple);
}

TEST_F(ContentRegistry, AddInitialisesOnceAndKillRemoves) {
    StartRegistry();
    auto chip = Content::Emit<TestChip>("RedChip");
    ILiveContent::Add(*chip);
    EXPECT_EQ(ILiveContent::all.size(), 1u);
    EXPECT_EQ(chip->GetComponent<TestAnimator>()->played.size(), 1u); // Awake played once
    chip->Kill();
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_TRUE(chip); // destroyed at the end of the frame
    Frames(1);
    EXPECT_FALSE(chip);
}

TEST_F(ContentRegistry, KillEverythingKillsEachLiveContentOnce) {
    StartRegistry();
    auto a = Content::Emit<TestChip>("RedChip");
    auto b = Content::Emit<TestCrate>("Crate");
    auto c = Content::Emit<TestEffect>("Pop");
    c->gameObject().world().Destroy(c->gameObject()); // already going: left alone
    EXPECT_EQ(ILiveContent::Count<ISlotContent>(), 2);
    EXPECT_TRUE(ILiveContent::Contains<IBlock>());
    EXPECT_EQ(ILiveContent::Count<IChip>([](IChip& chip) { return chip.name() == "RedChip"; }), 1);
    ILiveContent::KillEverything();
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_TRUE(a->killed());
    EXPECT_TRUE(b->killed());
    EXPECT_FALSE(c->killed());
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_TRUE(Content::GetPrefab("RedChip")); // prototypes are not live contents
}

TEST_F(ContentRegistry, PrototypesOutliveASceneReload) {
    StartRegistry();
    engine->scenes().Register(
        "Game", [](engine::Engine& e) { e.world().CreateObject("Content").AddComponent<Content>(); });
    engine::Ref<ILiveContent> before = Content::GetPrefab("Crate");
    engine::Ref<ILiveContent> instance = Content::Emit("Crate");
    ASSERT_TRUE(engine->scenes().LoadScene("Game"));
    Frames(1);
    EXPECT_FALSE(instance);
    ASSERT_TRUE(before);
    ASSERT_NE(Content::main(), nullptr);
    EXPECT_EQ(Content::GetPrefab("Crate"), before);
    // A record that kept the old handle still emits from it.
    EXPECT_TRUE(Content::Emit<IBlock>(before));
}

TEST_F(ContentRegistry, DuplicateNamesFailNamingTheFiles) {
    WriteDocument("A.xml", R"(<Prototypes><Prototype name="Twin" kind="TestEffect"/></Prototypes>)");
    WriteDocument("B.xml", R"(<Prototypes><Prototype name="Other" kind="TestEffect"/>
                                <Prototype name="Twin" kind="TestEffect"/></Prototypes>)");
    StartEngine();
    testing_support::LogCapture log;
    Content& registry = engine->world().CreateObject("Content").AddComponent<Content>();
    EXPECT_FALSE(registry.initialized);
    EXPECT_TRUE(log.Contains("Content/B.xml: the prototype name \"Twin\" is already used in Content/A.xml",
                             engine::LogLevel::Error));
    // Lookups retry, so the caller's step fails with the same message; nothing was half built.
    EXPECT_EQ(ErrorOf([] { (void)Content::GetPrefab("Other"); }),
              "Content/B.xml: the prototype name \"Twin\" is already used in Content/A.xml");
    EXPECT_EQ(engine->world().Find("Other"), nullptr);
}

TEST_F(ContentRegistry, DuplicateNamesInOneFile) {
    WriteDocument("Same.xml", R"(<Prototypes><Prototype name="Twin" kind="TestEffect"/>
                                   <Prototype name="Twin" kind="TestChip"/></Prototypes>)");
    StartEngine();
    testing_support::LogCapture log;
    Content& registry = engine->world().CreateObject("Content").AddComponent<Content>();
    EXPECT_EQ(ErrorOf([&] { registry.Initialize(); }),
              "Content/Same.xml: the prototype name \"Twin\" is used twice");
}

struct BadDocument {
    const char* name;
    std::string text;
    std::string message;
};

class BrokenPrototypes : public ContentFixture, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BrokenPrototypes, FailWithTheFileAndTheFault) {
    WriteDocument("Broken.xml", GetParam().text);
    StartEngine();
    testing_support::LogCapture log;
    Content& registry = engine->world().CreateObject("Content").AddComponent<Content>();
    EXPECT_FALSE(registry.initialized);
    EXPECT_EQ(ErrorOf([&] { registry.Initialize(); }), GetParam().message);
    EXPECT_TRUE(log.Contains(GetParam().message, engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenPrototypes,
    ::testing::Values(
        BadDocument{
            "UnregisteredKind", R"(<Prototypes><Prototype name="Ghost" kind="Phantom"/></Prototypes>)",
            "Content/Broken.xml: prototype \"Ghost\" has the kind \"Phantom\", which no code registered"},
        BadDocument{"NoName", R"(<Prototypes><Prototype kind="TestEffect"/></Prototypes>)",
                    "Content/Broken.xml: <Prototype> at offset 13 needs a name attribute"},
        BadDocument{
            "NotAnInteger",
            R"(<Prototypes><Prototype name="Red" kind="TestChip"><Values destroyReward="ten"/>
                       </Prototype></Prototypes>)",
            "Content/Broken.xml: prototype \"Red\": attribute destroyReward of <Values> is \"ten\", which "
            "is not an integer"},
        BadDocument{
            "NotAColour",
            R"(<Prototypes><Prototype name="Red" kind="TestChip"><Values color="Pink"/>
                       </Prototype></Prototypes>)",
            "Content/Broken.xml: prototype \"Red\": attribute color of <Values> is \"Pink\", which is not "
            "a colour"},
        BadDocument{"UnknownElement",
                    R"(<Prototypes><Prototype name="Red" kind="TestChip"><Valeus/></Prototype></Prototypes>)",
                    "Content/Broken.xml: prototype \"Red\" has an unknown element <Valeus>"},
        BadDocument{
            "UnknownAttribute",
            R"(<Prototypes><Prototype name="Red" kind="TestChip" destroyingEffect="Pop"/></Prototypes>)",
            "Content/Broken.xml: prototype \"Red\" has an unknown attribute destroyingEffect"},
        BadDocument{"NotXml", R"(<Prototypes><Prototype name="Red" kind="TestChip">)",
                    "Content/Broken.xml: not a readable XML document (Start-end tags mismatch at offset 49)"},
        BadDocument{"UnknownEffect", R"(<Prototypes><Prototype name="Red" kind="TestChip">
                       <Visuals><DestroyingEffect prototype="Boom"/></Visuals></Prototype></Prototypes>)",
                    "Content/Broken.xml: prototype \"Red\" names the destroying effect \"Boom\", which is no "
                    "prototype"},
        BadDocument{"WrongRoot", R"(<Contents/>)",
                    "Content/Broken.xml: the root element must be <Prototypes>, not <Contents>"}),
    testing_support::ByName{});

TEST_F(ContentRegistry, TheShippedChipsAndLineBombsNameTheirBursts) {
    // These effects are what a player sees of a match and a line blast; a form the reader does
    // not know would leave them out without failing the load.
    const std::map<std::string, std::string> expected = {{"SimpleChip", "ChipBurst"},
                                                         {"HorizontalBomb", "LineBeam"},
                                                         {"VerticalBomb", "LineBeam"},
                                                         {"GrayLineBomb", "LineBeam"}};
    std::map<std::string, std::string> found;
    for (const char* file : {"Chips.xml", "Bombs.xml"}) {
        auto text = engine::ReadFile(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Content" / file);
        ASSERT_TRUE(text) << file;
        for (const auto& data : ParsePrototypeDocument(*text, file).prototypes)
            if (expected.contains(data->name)) found[data->name] = data->destroyingEffect;
    }
    EXPECT_EQ(found, expected);
}

TEST_F(ContentRegistry, TheShippedFieldDocumentBuildsTheSlot) {
    // The game's own field prototypes must build with the kit's kinds alone.
    auto text = engine::ReadFile(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Content" / "Field.xml");
    ASSERT_TRUE(text);
    PrototypeDocument doc = ParsePrototypeDocument(*text, "Content/Field.xml");
    StartEngine();
    bool hasSlot = false;
    for (const auto& data : doc.prototypes)
        if (data->name == "Slot")
            hasSlot =
                static_cast<bool>(engine::RefCast<Slot>(ContentKinds::Build(engine->world(), data, nullptr)));
    EXPECT_TRUE(hasSlot);
}

} // namespace
