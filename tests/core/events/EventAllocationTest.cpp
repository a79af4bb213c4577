#include "core/events/GameEvents.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

using namespace Tessal::GameCore;

// Counting every allocation of this test program needs our own global operator new; the
// sanitizers bring theirs, so the count is taken only in plain builds.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> g_allocations{0};
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {
struct ChipCounter : EventListener<CollectingChipEvent> {
    int heard = 0;
    void OnEvent(CollectingChipEvent) override { ++heard; }
};

} // namespace

TEST(BusAllocation, CollectingChipDeliveryAllocatesNothing) {
    ChipCounter a, b;
    EventManager::AddListener<CollectingChipEvent>(&a);
    EventManager::AddListener<CollectingChipEvent>(&b);
    CollectingChipEvent::trigger({});
    const long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i)
        CollectingChipEvent::trigger({});
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(a.heard, 1001);
    EventManager::RemoveListener<CollectingChipEvent>(&a);
    EventManager::RemoveListener<CollectingChipEvent>(&b);
}
#endif
