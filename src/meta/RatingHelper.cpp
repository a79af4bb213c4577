/*
 * Decides whether the rating prompt may show from two values that init() loads from the store and
 * the setters write back, so init() must run before the first question.
 */
#include "meta/RatingHelper.h"

#include "engine/prefs/PrefStore.h"

#include <ctime>

namespace Quorvin {

void RatingHelper::init(engine::PrefStore& prefs) {
    // 0 is no day of a month, so a player never asked passes the day test.
    lastDayRequestRating = prefs.GetInt(KEY_DATE_REQUEST_RATING, 0);
    alreadyRated = prefs.GetInt(KEY_ALREADY_RATED, 0) > 0;
}

namespace {

int Today() {
    return RatingHelper::dayOfMonth ? RatingHelper::dayOfMonth() : RatingHelper::localDayOfMonth();
}

} // namespace

bool RatingHelper::canRequestRating() {
    return !alreadyRated && Today() != lastDayRequestRating;
}

void RatingHelper::setDayRequestRating(engine::PrefStore& prefs) {
    lastDayRequestRating = Today();
    prefs.SetInt(KEY_DATE_REQUEST_RATING, lastDayRequestRating);
}

void RatingHelper::setRated(engine::PrefStore& prefs) {
    alreadyRated = true;
    prefs.SetInt(KEY_ALREADY_RATED, 1);
    prefs.Save();
}

int RatingHelper::localDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

} // namespace Quorvin
