/*
 * Works out canvas sizes that fit the design resolution to the real screen, and sorts the machine
 * into a performance class by its processor count and clock speed.
 */
#include "app/Device.h"

#include "engine/Files.h"

#include <sstream>
#include <string>
#include <thread>

namespace Quorvin {

void Device::init(float width, float height) {
    // A size that is refused leaves initialised_ false, so a later call with a real size still
    // works.
    if (width <= 0 || height <= 0 || initialised_) return;
    initialised_ = true;
    screenAspect = width / height;
    // The expanded size covers the whole design area: a 1080 x 2400 screen (0.45) gives 1080 x
    // 2400, a 1536 x 2048 one (0.75) gives 1440 x 1920.
    if (screenAspect < DESIGN_ASPECT) {
        expandedWidth = DESIGN_WIDTH;
        expandedHeight = DESIGN_WIDTH / screenAspect;
    } else {
        expandedHeight = DESIGN_HEIGHT;
        expandedWidth = DESIGN_HEIGHT * screenAspect;
    }
    matchedWidthWidth = DESIGN_WIDTH;
    matchedWidthHeight = DESIGN_WIDTH / screenAspect;
    matchedHeightHeight = DESIGN_HEIGHT;
    matchedHeightWidth = DESIGN_HEIGHT * screenAspect;
}

DevicePerformance Device::getDevicePerformance(int count, int frequency) {
    // Four processors at 1800 MHz are High, but at 1700 they fall through to Medium. An unknown
    // speed of 0 gives High above four processors and Low otherwise.
    if (count > 4 || (count == 4 && frequency > 1700))
        return frequency < 2000 ? DevicePerformance::High : DevicePerformance::XHigh;
    if (count <= 2 && frequency <= 2000) return DevicePerformance::Low;
    return frequency >= 1400 ? DevicePerformance::Medium : DevicePerformance::Low;
}

namespace {
// The highest "cpu MHz" the kernel reports; 0 when it says nothing.
int ProcessorFrequencyMHz() {
    engine::FileRead read = engine::ReadRegularFile("/proc/cpuinfo", engine::Links::Follow, 1 << 20);
    std::istringstream in(read.bytes);
    std::string line;
    double best = 0;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        try {
            // stod throws on text that is no number; such a line is skipped and the best so far
            // stays.
            best = std::max(best, std::stod(line.substr(colon + 1)));
        } catch (const std::exception&) {
        }
    }
    return static_cast<int>(best);
}
} // namespace

DevicePerformance Device::getDevicePerformance() {
    return getDevicePerformance(static_cast<int>(std::thread::hardware_concurrency()),
                                ProcessorFrequencyMHz());
}

} // namespace Quorvin
