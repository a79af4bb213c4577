#pragma once

#include "rdm/Json.h"

#include <chrono>
#include <optional>
#include <string>

namespace rewardserver {

// The server's three routes.
enum class Route { Config, Submit, Clock };
inline constexpr Route kRoutes[] = {Route::Config, Route::Submit, Route::Clock};
// "/mulitConfigV2_1", "/submitV2_1", "/timestamp".
const char* PathOf(Route route);
// The route's short name in scenario files: "config", "submit", "clock".
const char* NameOf(Route route);

// How the server misbehaves on one route, for tests of the client and for trying the game against
// a bad server.
enum class FaultKind {
    None,      // answer as a good server would (after `delay`, if any)
    Status,    // answer with the HTTP status `status` and a short plain body
    Drop,      // send the head of a good answer, then close the connection halfway through its body
    Truncate,  // a good answer cut to half its length
    NotBase64, // a body that is no Base64
    WrongKey,  // a good answer encrypted under another key
    Text,      // `text` as the answer's JSON (encrypted on the encrypted routes, as is on the clock)
    Huge,      // an answer of `size` bytes of Base64 letters
};

struct Fault {
    FaultKind kind = FaultKind::None;
    // Waited before answering, whatever the kind (a stop of the server cuts it short).
    std::chrono::milliseconds delay{0};
    int status = 500;
    std::string text;
    std::size_t size = 0;
    // How many requests it spoils, then the route answers well again; -1 for all of them.
    int times = -1;
};

// A fault from its JSON form {"kind": "status", "status": 503, "delayMs": 6000, "text": "...",
// "size": 2000000, "times": 1}; kinds are "none", "status", "drop", "truncate", "not-base64",
// "wrong-key", "text", "huge". None with `problem` set when it is not one.
std::optional<Fault> ParseFault(const RdmNS::JsonValue& json, std::string* problem = nullptr);

} // namespace rewardserver
