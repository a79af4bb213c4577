#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// Whether the rating prompt may show: never again once the player has rated or written to us, and
// at most once a day - comparing only the day of the month, so a prompt on the 5th may come again
// on the 6th but on no later 5th until it has shown on some other day.
class RatingHelper {
public:
    static constexpr const char* KEY_DATE_REQUEST_RATING = "date_request_rating";
    static constexpr const char* KEY_ALREADY_RATED = "rating_already_rated";

    static inline int32_t lastDayRequestRating = 0;
    static inline bool alreadyRated = false;
    // Today's day of the month (1-31); none means the local clock's (tests set their own).
    static inline std::function<int()> dayOfMonth;

    // Reads both keys of the plain store.
    static void init(engine::PrefStore& prefs);
    static bool canRequestRating();
    // Today is the day the prompt last showed; stored (saved with the store's next save).
    static void setDayRequestRating(engine::PrefStore& prefs);
    // Never again; stored and saved at once.
    static void setRated(engine::PrefStore& prefs);

    static int localDayOfMonth();
};

} // namespace Quorvin
