#pragma once

// A field built from a literal board, run by the real engine loop in fixed 1/60 s steps, and read
// back as text. No test framework inside, so benchmarks use it too (tests take TestWorldTest.h).
//
// Notation: one character per slot, the top row first, every row of the same width.
//   R G B Y P O   a main chip (SimpleChip) of that colour: Red Green Blue Yellow Purple Orange
//   _             an empty slot
//   #             a block that holds no chip (the fixture's "Stone")
//   .             no slot: a hole in the grid
//   *             an empty slot with a generator
//   r g b y p o   a main chip of that colour in a slot with a generator
// Further letters come from the table the test passes (TestWorld::Options::specials): a letter
// for a prototype, with its type and colour. Board() writes the same notation: main chips by colour,
// table kinds by their letter, '#' for any other block, '?' for any other chip; a slot with a
// generator writes its chip in lower case, or '*' when it is empty.
//
// Contents get the real sprite part (they are drawn when there is a screen) and, for their
// <Animator>, a TestWorldAnimator that records the clips asked of it; with Options::presentation
// they get the game's own animators, sounds and particles instead.
//
// Example: two columns with gaps and no generator; the chips fall to the bottom.
//     TestWorld world({"RG",
//                      "__",
//                      "B_"});
//     world.Settle();
//     world.Board()  ->  {"__",
//                         "R_",
//                         "BG"}
//
// The loop that runs the board (Options::loop):
//   Loop::Field    the field alone under a plain rule (TestWorldRule) that holds its mode: the
//                  session plays, the mode is Gravity, SetMode() changes it directly. Nothing
//                  matches; gravity and generators run as in play.
//   Loop::Session  the real session loop: the rule named by Options::rule is run with Run(); the
//                  loop builds the field itself, and Settle() waits for it to come back to Wait.

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentKinds.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IContentAnimator.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/SimpleChip.h"
#include "core/field/FieldAssistant.h"
#include "core/field/GravityLock.h"
#include "core/field/SlotGenerator.h"
#include "core/kit/Kit.h"
#include "core/level/LevelDesign.h"
#include "core/motion/SettleTest.h"
#include "core/presentation/PresentationParts.h"
#include "core/presentation/SpritePart.h"
#include "core/session/ControlAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/prefs/PrefStores.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

using namespace Tessal::GameCore;

// The plain rule of Loop::Field: it only holds a mode; no colour choice (random colours), no moves.
class TestWorldRule : public LevelRule {
public:
    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>&,
                                                          const std::map<Side, ItemColor>&,
                                                          GenerationType) override {
        return std::nullopt;
    }
};

// '#': a block that takes no chip and cannot be destroyed.
class TestWorldBlock : public IBlock {
public:
    bool CanItContainChip() const override { return false; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// The named-animation player of the fixture's contents: it plays nothing and records every clip
// asked of it, so tests can tell what a content showed ("Landing", "Highlight").
class TestWorldAnimator : public engine::Component, public IContentAnimator {
public:
    std::vector<std::string> clips;
    std::vector<std::string> played;
    void Play(std::string_view name) override { played.emplace_back(name); }
    void Stop(std::string_view) override {}
    void Complete(std::string_view) override {}
    bool IsPlaying(std::string_view) const override { return false; }
    std::vector<std::string> GetClipNames() const override { return clips; }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

inline constexpr const char* kTestWorldPrototypes = R"(
  <Prototype name="TestRule" kind="TestWorldRule"><Values slotRenderer="Board"/></Prototype>
  <Prototype name="Stone" kind="TestWorldBlock"/>
)";

class TestWorld {
public:
    enum class Loop { Field, Session };

    struct Special {
        std::string prototype;
        SlotContent::Type type = SlotContent::Type::Chip;
        ItemColor color = ItemColor::Unknown;
        bool generator = false;
    };

    struct Options {
        Loop loop = Loop::Field;
        // The rule prototype; Loop::Session needs a rule with moves to come back to Wait.
        std::string rule = "TestRule";
        // Colours of the session (main chips that generators make draw from them); the board's
        // own colours are always added.
        std::string colors = "RGBY";
        std::map<char, Special> specials;
        // The kit's prototype documents of resources/Content to load besides the fixture's own
        // (Chips.xml names its burst from Effects.xml, so they come together).
        std::vector<std::string> documents = {"Field.xml", "Chips.xml", "Effects.xml"};
        uint32_t seed = 42;
        // Drawing output in pixels; none runs without drawing.
        std::optional<engine::HeadlessOptions> screen;
        // With a screen: the player's pointer reaches the rule through the control assistant, as in
        // the game (press, move and release scripted on backend()).
        bool control = false;
        // Chip-motion model name ("" for the default).
        std::string chipPhysic;
        // Extra level set-up before the bake (extensions, big objects, goals, generator parameters).
        std::function<void(LevelDesign&)> design;
        // A level document to play in place of the board (a path); the rows are then ignored.
        std::filesystem::path level;
        // More <Prototype> elements for the fixture's own document (kinds the test registered).
        std::string prototypes;
        // Loop::Field: the mode the plain rule starts in.
        PlayingMode mode = PlayingMode::Gravity;
        // The game's animators, sounds and particles in place of the recording animator (what a
        // player sees: bursts, sparks, landing bounces).
        bool presentation = false;
        // Called with a message when the fixture cannot do what it was asked (tests fail on it).
        std::function<void(const std::string&)> onFailure;
    };

    explicit TestWorld(std::vector<std::string> rows) : TestWorld(std::move(rows), Options{}) {}
    TestWorld(std::vector<std::string> rows, Options options)
        : rows_(std::move(rows)), options_(std::move(options)) {
        Start();
    }
    ~TestWorld() { Stop(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& engine() { return *engine_; }
    SessionInfo& session() { return *session_; }
    LevelRule& rule() { return *session_->rule; }
    FieldAssistant& field() { return *field_; }
    // Only with a screen.
    engine::HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& root() const { return root_; }
    int64_t frame() const { return engine_->time().frameCount; }

    // The slot at (x, y), counted from the bottom-left as the field counts; throws when none.
    Slot& At(int x, int y) {
        engine::Ref<Slot> s = Slot::HasSlot(x, y);
        if (!s) throw std::out_of_range(fmt::format("no slot at ({}, {})", x, y));
        return *s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->StepFixed();
    }
    // Steps until `done` holds, at most `cap` frames; false (reported) at the cap.
    bool StepUntil(const std::function<bool()>& done, int cap, const std::string& what) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            engine_->StepFixed();
        }
        if (done()) return true;
        Fail(fmt::format("{} did not happen in {} frames; the board is\n{}", what, cap, BoardText()));
        return false;
    }

    // Runs until nothing has held gravity (blasts, strikes, destructions) for a quarter of a second,
    // as the session does before it lets chips fall, and then until the field is still.
    bool SettleAfterGravityLocks(const std::string& what) {
        int calm = 0;
        const bool ended = StepUntil(
            [&] {
                calm = Tessal::GameCore::GravityIsLocked() ? 0 : calm + 1;
                return calm > 15;
            },
            1200, what);
        return ended && Settle();
    }

    // Runs the loop until the field is still (the settle test held for more than 0.1 s; in
    // Loop::Session also the rule is back in Wait). False (reported) when `cap` frames pass first.
    bool Settle(int cap = 1200) {
        double still = 0;
        return StepUntil(
            [&] {
                const bool waiting = options_.loop == Loop::Field || rule().GetMode() == PlayingMode::Wait;
                if (!(IsFieldStill() && waiting)) {
                    still = 0;
                    return false;
                }
                still += engine_->time().deltaTime;
                return still > kStillFieldSeconds;
            },
            cap, "settling");
    }

    // Loop::Field: the plain rule's mode, set directly.
    void SetMode(PlayingMode mode) { rule().mode = mode; }

    // The field in the notation above, the top row first.
    std::vector<std::string> Board() const {
        const Tessal::GameCore::area whole = session_->design->area();
        std::vector<std::string> out;
        for (int y = whole.up(); y >= whole.down(); --y) {
            std::string row;
            for (int x = whole.left(); x <= whole.right(); ++x)
                row += Cell(Slot::HasSlot(x, y).get());
            out.push_back(row);
        }
        return out;
    }
    std::string BoardText() const {
        std::string text;
        for (const std::string& row : Board())
            text += row + "\n";
        return text;
    }

    // The letter of a colour ('R' for Red), '?' for no real colour.
    static char Letter(ItemColor c) {
        switch (c) {
        case ItemColor::Red:
            return 'R';
        case ItemColor::Green:
            return 'G';
        case ItemColor::Blue:
            return 'B';
        case ItemColor::Yellow:
            return 'Y';
        case ItemColor::Purple:
            return 'P';
        case ItemColor::Orange:
            return 'O';
        default:
            return '?';
        }
    }
    static std::optional<ItemColor> ColorOf(char letter) {
        switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'R':
            return ItemColor::Red;
        case 'G':
            return ItemColor::Green;
        case 'B':
            return ItemColor::Blue;
        case 'Y':
            return ItemColor::Yellow;
        case 'P':
            return ItemColor::Purple;
        case 'O':
            return ItemColor::Orange;
        default:
            return std::nullopt;
        }
    }

private:
    void Fail(const std::string& message) {
        if (options_.onFailure) options_.onFailure(message);
    }

    void Start() {
        AssembleKit();
        ResetKitState(KitReset::SceneLoad);
        ContentKinds::Register<TestWorldRule>("TestWorldRule");
        ContentKinds::Register<TestWorldBlock>("TestWorldBlock");
        // Other test kits register stand-ins for the parts; this world draws real sprites and
        // records its contents' animations.
        RegisterSpritePart();
        if (options_.presentation)
            RegisterPresentationParts();
        else
            ContentKinds::RegisterPart("Animator", [](engine::GameObject& o, const PrototypeNode& node) {
                auto& animator = o.AddComponent<TestWorldAnimator>();
                for (const PrototypeNode* clip : node.Children("Clip"))
                    animator.clips.push_back(clip->String("name"));
            });
        MakeResources();
        engine_ =
            std::make_unique<engine::Engine>(engine::EngineConfig{options_.seed, root_, root_ / "data"});
        auto stores = engine::OpenPrefStores(root_ / "data");
        engine_->SetStores(std::move(stores.plain), std::move(stores.secure));
        if (options_.screen) {
            backend_ = std::make_unique<engine::HeadlessBackend>(*engine_, *options_.screen);
            auto& camera = engine_->world().CreateObject("Camera").AddComponent<engine::Camera>();
            if (options_.control) {
                auto& control = engine_->world().CreateObject("Control").AddComponent<ControlAssistant>();
                control.controlCamera = camera.Self<engine::Camera>();
            }
        } else if (options_.control) {
            Fail("the control assistant needs a screen to take the pointer from");
        }
        engine::World& world = engine_->world();
        world.CreateObject("Project").AddComponent<Project>();
        world.CreateObject("Content").AddComponent<Content>();
        field_ = &world.CreateObject("Field").AddComponent<FieldAssistant>();

        session_ = std::make_shared<SessionInfo>();
        session_->SetDesign(MakeDesign());
        session_->SetMask(MakeMask());
        session_->Bake(true);
        SessionInfo::current = session_;

        if (options_.loop == Loop::Session) {
            rule().Run();
            return;
        }
        engine::RoutineHandle building = field_->StartRoutine(field_->CreateField(), "CreateField");
        StepUntil([&] { return !building.IsRunning(); }, 600, "building the field");
        session_->isPlaying = true;
        rule().mode = options_.mode;
    }

    void Stop() {
        ResetKitState(KitReset::SceneLoad);
        ILiveContent::KillEverything();
        session_.reset();
        backend_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void MakeResources() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessal-world-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the test world");
        root_ = pattern;
        const std::filesystem::path shipped = TESSAL_RESOURCE_DIR;
        std::filesystem::create_directories(root_ / "Content");
        for (const std::string& document : options_.documents)
            std::filesystem::copy_file(shipped / "Content" / document, root_ / "Content" / document);
        std::ofstream(root_ / "Content" / "TestWorld.xml")
            << "<Prototypes>" << kTestWorldPrototypes << options_.prototypes << "</Prototypes>";
        for (const char* folder : {"Art", "Animations", "Audio"})
            if (std::filesystem::exists(shipped / folder))
                std::filesystem::create_directory_symlink(shipped / folder, root_ / folder);
    }

    LevelDesign MakeDesign() {
        if (!options_.level.empty()) {
            std::ifstream in(options_.level);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LevelDesign d = LevelDesign::Parse(text, options_.level.string());
            if (!d.type) d.type = Content::GetPrefab<LevelRule>(options_.rule);
            d.chipPhysic = options_.chipPhysic.empty() ? d.chipPhysic : options_.chipPhysic;
            if (options_.design) options_.design(d);
            return d;
        }
        if (rows_.empty()) throw std::invalid_argument("a test world needs at least one row");
        LevelDesign d;
        d.number = 1;
        d.type = Content::GetPrefab<LevelRule>(options_.rule);
        if (!d.type) Fail(fmt::format("there is no rule prototype \"{}\"", options_.rule));
        d.chipPhysic = options_.chipPhysic;
        const int h = static_cast<int>(rows_.size());
        const int w = static_cast<int>(rows_.front().size());
        d.fieldSize = {w, h};
        d.colorCount = static_cast<int>(MakeMask().size());
        for (int row = 0; row < h; ++row) {
            if (static_cast<int>(rows_[static_cast<size_t>(row)].size()) != w)
                throw std::invalid_argument("every row of a test world has the same width");
            for (int x = 0; x < w; ++x) {
                const char ch = rows_[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (ch == '.') continue;
                SlotSettings slot({x, h - 1 - row});
                Fill(slot, ch);
                d.slots.push_back(std::move(slot));
            }
        }
        if (options_.design) options_.design(d);
        return d;
    }

    void Fill(SlotSettings& slot, char ch) {
        const auto chip = [&](const std::string& name, ItemColor color) {
            SlotContent c(name, SlotContent::Type::Chip);
            c.Item("color").ItemColor = color;
            slot.content.push_back(std::move(c));
        };
        bool generator = false;
        if (auto special = options_.specials.find(ch); special != options_.specials.end()) {
            SlotContent c(special->second.prototype, special->second.type);
            c.Item("color").ItemColor = special->second.color;
            slot.content.push_back(std::move(c));
            generator = special->second.generator;
        } else if (ch == '#') {
            slot.content.emplace_back("Stone", SlotContent::Type::Block);
        } else if (ch == '*') {
            generator = true;
        } else if (auto color = ColorOf(ch)) {
            chip("SimpleChip", *color);
            generator = std::islower(static_cast<unsigned char>(ch)) != 0;
        } else if (ch != '_') {
            throw std::invalid_argument(fmt::format("'{}' is no letter of the test world's board", ch));
        }
        if (generator) slot.content.emplace_back("SlotGenerator", SlotContent::Type::Modifier);
    }

    std::map<ItemColor, ItemColor> MakeMask() const {
        std::map<ItemColor, ItemColor> mask;
        // A shipped level keeps its own colour count; the board's colours stand for themselves.
        if (!options_.level.empty()) {
            for (size_t i = 0; i < options_.colors.size(); ++i)
                mask[ItemColorUtils::physiscalColors[i % 6]] = ItemColorUtils::physiscalColors[i % 6];
            return mask;
        }
        for (char ch : options_.colors)
            if (auto c = ColorOf(ch)) mask[*c] = *c;
        for (const std::string& row : rows_)
            for (char ch : row)
                if (auto c = ColorOf(ch); c && !options_.specials.count(ch)) mask[*c] = *c;
        return mask;
    }

    char Cell(const Slot* slot) const {
        if (!slot) return '.';
        const bool generator = slot->GetModifier<SlotGenerator>();
        char ch = '_';
        if (engine::Ref<ISlotContent> current = slot->GetCurrentContent()) {
            ch = slot->block ? '#' : '?';
            const std::string& name = current->gameObject().name();
            bool listed = false;
            for (const auto& [letter, special] : options_.specials)
                if (special.prototype == name) {
                    ch = letter;
                    listed = true;
                    break;
                }
            if (!listed && dynamic_cast<SimpleChip*>(current.get()))
                ch = Letter(dynamic_cast<SimpleChip*>(current.get())->color());
        }
        if (!generator) return ch;
        if (ch == '_') return '*';
        return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }

    std::vector<std::string> rows_;
    Options options_;
    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::shared_ptr<SessionInfo> session_;
    FieldAssistant* field_ = nullptr;
};

} // namespace testing_support
