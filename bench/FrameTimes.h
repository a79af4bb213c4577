#pragma once

// Timing of whole engine frames for the frame benchmarks, and the figures they report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench_support {

// The frames timed so far, in milliseconds: by the wall clock, and by this thread's CPU clock (which
// other work on a busy machine does not lengthen).
struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;

    // Runs one frame with `step()` and times it.
    template <class Step> void Time(Step&& step) {
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        step();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(ThreadCpuMs() - cpuStart);
    }

    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
};

inline double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double f : v)
        sum += f;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Mean (wall and CPU), 99th percentile and worst (wall) of the timed frames, and how many there were.
inline void ReportFrames(benchmark::State& state, const FrameTimes& times) {
    if (times.wall.empty()) return;
    std::vector<double> sorted = times.wall;
    std::sort(sorted.begin(), sorted.end());
    state.counters["mean_ms"] = Mean(sorted);
    state.counters["cpu_mean_ms"] = Mean(times.cpu);
    state.counters["p99_ms"] = sorted[static_cast<size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    state.counters["worst_ms"] = sorted.back();
    state.counters["frames"] = static_cast<double>(sorted.size());
}

} // namespace bench_support
