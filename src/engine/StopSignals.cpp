#include "engine/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

// A signal handler can only reach the program through a flag of static storage.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() {
    return stopSignalled != 0;
}

} // namespace engine
