/*
 * Fits the design area into an output of any size, using one scale for both axes and splitting the
 * space left over equally between opposite sides.
 */
#include "engine/render/ScreenMapping.h"

#include <algorithm>

namespace engine {

ScreenMapping ScreenMapping::Fit(int outputWidth, int outputHeight) {
    ScreenMapping m;
    // A size of 0 would make the scale 0, and ScreenToDesign divides by it.
    m.outputWidth = std::max(outputWidth, 1);
    m.outputHeight = std::max(outputHeight, 1);
    // The tighter axis decides: 1920 x 1080 gives min(1.78, 0.5625) = 0.5625, an area 607.5 pixels
    // wide and bars of 656.25 on each side.
    m.scale = std::min(m.outputWidth / kDesignWidth, m.outputHeight / kDesignHeight);
    m.offset = {(m.outputWidth - kDesignWidth * m.scale) / 2, (m.outputHeight - kDesignHeight * m.scale) / 2};
    return m;
}

} // namespace engine
