#include "platform/desktop/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace tidy::desktop {

FrameFit fitFrame(eng::Size frame, eng::Size window) {
    FrameFit fit;
    fit.windowHeight = window.height;
    if (!(frame.width > 0 && frame.height > 0 && window.width > 0 && window.height > 0)) return fit;
    fit.scale = std::min(window.width / frame.width, window.height / frame.height);
    // Whole pixels for the corner, so the bars are sharp and equal within a pixel.
    fit.left = std::round((window.width - frame.width * fit.scale) / 2.f);
    fit.top = std::round((window.height - frame.height * fit.scale) / 2.f);
    return fit;
}

}  // namespace tidy::desktop
