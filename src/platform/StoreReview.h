#pragma once

#include <functional>
#include <string>

// The operating system's in-app store review. Where there is none (a desktop), the store listing
// opens in the browser instead, through Links.
class StoreReview {
public:
    // Shows the system's review prompt; false where there is none.
    using Prompt = std::function<bool()>;
    static void install(Prompt prompt);

    // The prompt, else `storePage` through Links (nothing for an empty address).
    static void requestReview(const std::string& storePage);

private:
    static inline Prompt prompt_;
};
