/*
 * Boots the root object against a scripted web client and checks what one start leaves behind: the
 * server's clock in the helper and in the secure store, and the locale in the analytics file.
 * Stores, web client and server address are put in place before the root is created, because the
 * reads begin as it boots. The clock helper, the SDK configuration and the analytics flag outlive
 * the engine, so they are reset once it is gone.
 */
#include "app/GameScenes.h"
#include "app/InitScript.h"
#include "cashout/ServerTimeHelper.h"
#include "engine/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PrefStores.h"
#include "platform/AnalyticsService.h"
#include "rdm/RdmSdk.h"
#include "support/JsonLines.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedWebClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Quorvin;

namespace {

TEST(BootServerTime, TheRootReadsTheRewardServersClockAndTellsAnalyticsTheLocale) {
    ServerTimeHelper::reset();
    InitScript::analyticsAvailable = false;
    // The country BR and the language pt expected below come from this value.
    testing_support::ScopedEnv locale("LC_ALL", "pt_BR.UTF-8");
    testing_support::TempDir dir{"boot-server-time"};
    {
        engine::Engine engine{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, dir.Path()}};
        engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
        engine.SetStores(std::move(stores.plain), std::move(stores.secure));
        auto web = std::make_shared<testing_support::ScriptedWebClient>();
        web->answer = [](const engine::WebRequest& request) {
            if (request.url == "http://127.0.0.1:9/timestamp")
                return engine::WebReply{200, R"({"timestamp":1700000000123})", {}};
            return engine::WebReply{404, {}, {}};
        };
        engine.Service<engine::WebService>().Install(web);
        RdmNS::RdmSdk::Configure({"http://127.0.0.1:9", std::nullopt});
        RegisterGameScenes(engine);

        engine.world().CreateObject("root").AddComponent<InitScript>();
        engine.RunFor(0.5);
        // The root's read and the redemption SDK's own, for its active day (the root makes the
        // SDK's object as it boots).
        ASSERT_EQ(web->requests.size(), 2u);
        for (const auto& request : web->requests)
            EXPECT_EQ(request.url, "http://127.0.0.1:9/timestamp");
        EXPECT_TRUE(ServerTimeHelper::hasServerTime());
        // The server answers in milliseconds: 1700000000123 becomes 1700000000 whole seconds. The
        // margin of 2 allows for time passing since the reply; the stored value below must be
        // exact.
        EXPECT_NEAR(ServerTimeHelper::nowTimestamp(), 1'700'000'000, 2);
        EXPECT_EQ(engine.securePrefs().GetInt("last_server_timestamp"), 1'700'000'000);

        std::vector<std::string> properties;
        // Lines without a user property are skipped and the rest keep their file order, so country
        // must be written before language.
        for (auto line : testing_support::ReadJsonLines(dir.Path() / AnalyticsService::kFileName))
            if (line.contains("user_property"))
                properties.push_back(line["user_property"].get<std::string>() + "=" +
                                     line["value"].get<std::string>());
        EXPECT_EQ(properties, (std::vector<std::string>{"user_country=BR", "user_language=pt"}));
    }
    RdmNS::RdmSdk::Configure({});
    ServerTimeHelper::reset();
    InitScript::analyticsAvailable = false;
}

} // namespace
