#include "core/base/Advertising.h"

#include <gtest/gtest.h>

using Tessal::GameCore::AdType;
using Tessal::GameCore::Advertising;

namespace {

// A provider with a fixed readiness that answers each show at once with its own name.
class NamedProvider : public Tessal::GameCore::IAdIntegration {
public:
    NamedProvider(std::string name, bool ready, std::vector<std::string>* shown)
        : name_(std::move(name)), ready_(ready), shown_(shown) {}
    std::string GetName() const override { return name_; }
    bool IsReady(AdType type) const override { return ready_ && type == AdType::Rewarded; }
    void Show(AdType, std::function<void(bool)> done) override {
        shown_->push_back(name_);
        done(true);
    }

private:
    std::string name_;
    bool ready_;
    std::vector<std::string>* shown_;
};

class AdvertisingFacade : public testing::Test {
protected:
    ~AdvertisingFacade() override { Advertising::RemoveIntegrations(); }
    std::vector<std::string> shown;
};

TEST_F(AdvertisingFacade, WithNoProviderNothingIsReadyAndARequestIsAnsweredFalseAtOnce) {
    EXPECT_EQ(Advertising::CountReady(AdType::Rewarded), 0);
    std::vector<bool> answers;
    Advertising::ShowAds(AdType::Rewarded, [&](bool watched) { answers.push_back(watched); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    Advertising::ShowAds(AdType::Interstitial, nullptr); // no callback is no crash
}

TEST_F(AdvertisingFacade, TheFirstReadyProviderShowsAndTheOthersAreLeftAlone) {
    Advertising::AddIntegration(std::make_shared<NamedProvider>("empty", false, &shown));
    Advertising::AddIntegration(std::make_shared<NamedProvider>("first", true, &shown));
    Advertising::AddIntegration(std::make_shared<NamedProvider>("second", true, &shown));
    EXPECT_EQ(Advertising::CountReady(AdType::Rewarded), 2);
    EXPECT_EQ(Advertising::CountReady(AdType::Interstitial), 0);
    std::vector<bool> answers;
    Advertising::ShowAds(AdType::Rewarded, [&](bool watched) { answers.push_back(watched); });
    EXPECT_EQ(shown, std::vector<std::string>{"first"});
    EXPECT_EQ(answers, std::vector<bool>{true});
    Advertising::ShowAds(AdType::Interstitial, [&](bool watched) { answers.push_back(watched); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "no provider has an interstitial";
}

} // namespace
