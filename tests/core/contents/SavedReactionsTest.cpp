// Reaction providers registered in play go into the saved session and come back with it.

#include "core/session/IReactionProvider.h"

#include "GoalTestKit.h"

#include "support/LogCapture.h"

#include <charconv>
#include <stdexcept>

namespace {

using namespace goals_test;

// Delivers something every few turns: `moves` counts the turns down to the next delivery.
class CountdownProvider : public IReactionProvider {
public:
    // Shared by all instances, so it also counts deliveries of a provider rebuilt from the saved
    // text. SetUp has to reset it, or counts would carry over from one test to the next.
    static inline int deliveries = 0;
    int moves = 0;
    // The value `moves` starts again from after a delivery.
    int period = 3;

    std::function<engine::Routine()> GetReactorLogic() override {
        // The routine works on this object through a raw pointer, so the provider has to live
        // until its turn has ended.
        return [this] { return Turn(); };
    }
    void Serialize(pugi::xml_node element) const override {
        element.append_attribute("moves") = moves;
        element.append_attribute("period") = period;
    }
    // Needs both attributes that Serialize writes. A bad value throws out of Read, and the object
    // may then be half read.
    void Deserizalie(pugi::xml_node element) override {
        moves = Read(element, "moves");
        period = Read(element, "period");
    }

private:
    static int Read(pugi::xml_node element, const char* name) {
        const std::string_view text = element.attribute(name).value();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Takes nothing but a whole number that fits an int. A missing attribute gives empty text,
        // "x" and an overflow give an error, and "4x" stops before the end of the text; each of
        // these throws.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            throw std::invalid_argument(std::string(name) + " is no number");
        return value;
    }
    engine::Routine Turn() {
        // Counts down before it tests: from 2 it goes to 1 and delivers nothing, from 1 it goes to
        // 0, delivers and starts again at `period`.
        if (--moves < 1) {
            ++deliveries;
            moves = period;
        }
        co_await engine::NextFrame{};
    }
};

class SavedReactions : public GoalTest {
protected:
    void SetUp() override {
        GoalTest::SetUp();
        // The name is also the element name in the saved XML, by which a restored session finds
        // the class to create.
        IReactionProvider::RegisterKind<CountdownProvider>("CountdownProvider");
        CountdownProvider::deliveries = 0;
    }
    void TearDown() override {
        // The registry is static, so the kind is taken out again to keep it from reaching later
        // tests.
        IReactionProvider::UnregisterKind("CountdownProvider");
        GoalTest::TearDown();
    }
    // Runs one turn of every provider of the session, as the rule's Reaction mode does.
    void OneTurn(SessionInfo& session) {
        for (const std::shared_ptr<IReactionProvider>& provider : session.GetReactions()) {
            engine::RoutineHandle run =
                world->field().StartRoutine(provider->GetReactorLogic()(), "Provider");
            // The providers run one after another, each to its end. A failed ASSERT here leaves
            // only this helper; the calling test goes on.
            ASSERT_TRUE(world->StepUntil([&] { return !run.IsRunning(); }, 60, "a provider's turn"));
        }
    }
};

TEST_F(SavedReactions, AProviderWithADeliveryPendingComesBackWhereItWas) {
    Play({"RGB"}, {});
    auto provider = std::make_shared<CountdownProvider>();
    provider->moves = 2;
    provider->period = 5;
    SessionInfo::current->AddReaction(provider);
    OneTurn(*SessionInfo::current);
    ASSERT_EQ(provider->moves, 1);

    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(SessionInfo::current->ToXml());
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->GetReactions().size(), 1u);
    auto* back = dynamic_cast<CountdownProvider*>(restored->GetReactions().front().get());
    ASSERT_TRUE(back);
    // The first provider is still held by the test, so a different address proves that a new
    // object was made.
    EXPECT_NE(back, provider.get());
    EXPECT_EQ(back->moves, 1);
    EXPECT_EQ(back->period, 5);

    // The delivery that was one turn away comes on the next turn, and then every five.
    OneTurn(*restored);
    EXPECT_EQ(CountdownProvider::deliveries, 1);
    // The restored count of 1 dropped to 0, which delivered and set the count back to the period
    // of 5.
    EXPECT_EQ(back->moves, 5);
}

TEST_F(SavedReactions, AProviderThatCannotBeReadIsLeftOutAndTheOthersStay) {
    Play({"RGB"}, {});
    std::string saved = SessionInfo::current->ToXml();
    const std::string empty = "<reactions />";
    const size_t at = saved.find(empty);
    // The replacement relies on the exact text an empty provider list is saved as. If that text
    // changes, the test stops here and prints what was saved.
    ASSERT_NE(at, std::string::npos) << saved;
    saved.replace(at, empty.size(),
                  R"(<reactions><CountdownProvider moves="x" period="3"/><LostProvider moves="1"/>)"
                  R"(<CountdownProvider moves="4" period="6"/></reactions>)");
    // The capture has to be in place before the restore, which is what writes the messages.
    testing_support::LogCapture log;
    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(saved);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->GetReactions().size(), 1u);
    // Of the three entries the first has an unreadable count and the second an unregistered kind.
    // The count of 4 shows that the third is the one that stayed.
    EXPECT_EQ(dynamic_cast<CountdownProvider*>(restored->GetReactions().front().get())->moves, 4);
    // An exception thrown while reading is logged as an error with its own text, here the one from
    // Read; an unknown kind is only a warning.
    EXPECT_TRUE(log.Contains("The saved reaction CountdownProvider is not restored: moves is no number",
                             engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("The saved reaction LostProvider is not restored", engine::LogLevel::Warning));
}

} // namespace
