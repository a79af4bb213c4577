#include "cashout/LocationHelper.h"

#include "app/InitScript.h"
#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

using namespace Quorvin;

namespace {

struct LocaleCase {
    const char* name;
    LocationHelper::LocaleBridge bridge;
    std::vector<std::string> logged;
    std::vector<std::string> properties; // the analytics lines written, as JSON
};
void PrintTo(const LocaleCase& row, std::ostream* os) {
    *os << row.name;
}

class LocaleProbe : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { InitScript::analyticsAvailable = true; }
    void TearDown() override { InitScript::analyticsAvailable = false; }

    testing_support::TempDir dir_{"locale-probe"};
    engine::Engine engine_{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, dir_.Path()}};
};

TEST_P(LocaleProbe, LogsTheLocaleAndSetsTheUserPropertiesItHas) {
    const LocaleCase& c = GetParam();
    testing_support::LogCapture log;
    LocationHelper::detectCountry(engine_, c.bridge);
    for (const std::string& line : c.logged)
        EXPECT_TRUE(log.Contains(line)) << line;
    std::vector<std::string> written;
    for (auto line : testing_support::ReadJsonLines(dir_.Path() / AnalyticsService::kFileName)) {
        line.erase("time");
        written.push_back(line.dump());
    }
    EXPECT_EQ(written, c.properties);
}

LocationHelper::LocaleBridge NamedLocale(const char* name) {
    return [name] { return std::optional<std::string>(name); };
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleProbe,
    testing::Values(LocaleCase{"LanguageAndCountry",
                               NamedLocale("en_US.UTF-8"),
                               {"country = US", "lang = en"},
                               {R"({"user_property":"user_country","value":"US"})",
                                R"({"user_property":"user_language","value":"en"})"}},
                    LocaleCase{"LanguageOnly",
                               NamedLocale("fr"),
                               {"country = ", "lang = fr"},
                               {R"({"user_property":"user_language","value":"fr"})"}},
                    LocaleCase{"PlainCLocale", NamedLocale("C.UTF-8"), {"country = ", "lang = "}, {}},
                    LocaleCase{"NoLocale", [] { return std::optional<std::string>(); }, {"locale null"}, {}},
                    LocaleCase{"NoBridge", LocationHelper::LocaleBridge(), {"cls null"}, {}},
                    LocaleCase{
                        "BridgeThrows",
                        []() -> std::optional<std::string> { throw std::runtime_error("no locale service"); },
                        {"uknown exception: no locale service"},
                        {}}),
    testing_support::ByName{});

} // namespace
