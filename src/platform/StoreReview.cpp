#include "platform/StoreReview.h"

#include "platform/Links.h"

void StoreReview::install(Prompt prompt) {
    prompt_ = std::move(prompt);
}

void StoreReview::requestReview(const std::string& storePage) {
    if (prompt_ && prompt_()) return;
    if (!storePage.empty()) Links::open(storePage);
}
