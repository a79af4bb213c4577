#pragma once

// Timing of whole engine frames for the frame benchmarks, and the figures they report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

// Milliseconds taken by `step()`, which runs one frame.
template <class Step> double TimedFrame(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Mean, 99th percentile and worst of the timed frames, and how many there were.
inline void ReportFrames(benchmark::State& state, std::vector<double> frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = frames[static_cast<size_t>(0.99 * static_cast<double>(frames.size() - 1))];
    state.counters["worst_ms"] = frames.back();
    state.counters["frames"] = static_cast<double>(frames.size());
}

} // namespace bench_support
