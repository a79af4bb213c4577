#pragma once

namespace Quorvin {

enum class DevicePerformance { XHigh = 0, High = 1, Medium = 2, Low = 3 };

// Screen metrics against the 1080 x 1920 design resolution, and a rough performance class.
class Device {
public:
    static constexpr float DESIGN_WIDTH = 1080.0f;
    static constexpr float DESIGN_HEIGHT = 1920.0f;
    static constexpr float DESIGN_ASPECT = 0.5625f;

    static inline float screenAspect = 0;
    static inline float expandedWidth = 0, expandedHeight = 0;
    static inline float matchedWidthWidth = 0, matchedWidthHeight = 0;
    static inline float matchedHeightWidth = 0, matchedHeightHeight = 0;

    // Computes the metrics once; nothing happens while the screen has no width yet.
    static void init(float screenWidth, float screenHeight);
    static bool initialised() { return initialised_; }
    static void reset() { initialised_ = false; }

    static DevicePerformance getDevicePerformance();
    static DevicePerformance getDevicePerformance(int processorCount, int frequencyMHz);

private:
    static inline bool initialised_ = false;
};

} // namespace Quorvin
