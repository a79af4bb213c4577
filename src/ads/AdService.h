#pragma once

#include <string>

namespace Quorvin {

// The ad services a format's priority digits can name. Value 2 is a service this game has no
// adapter for; it keeps its number as its name.
enum class AdService { None = 0, Admob = 1, SimpleSDK = 3 };

// What an adapter reports about its format.
enum class AdStatus {
    LoadFailed = 0,
    LoadSucceeded = 1,
    ShowFailed = 2,
    ShowSucceeded = 3,
    Closed = 4,
    Rewarded = 5
};

// The service's name for analytics and logs: the enumeration's name, or the bare number of an id
// the enumeration does not name.
std::string AdServiceName(int id);

} // namespace Quorvin
