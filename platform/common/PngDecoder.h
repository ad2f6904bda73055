// PNG bytes -> RGBA8 pixels (straight alpha, top row first) through libpng.
// Every colour type and bit depth is converted; a picture larger than
// kMaxSide on a side is refused rather than allocated.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::common {

class PngDecoder final : public eng::ImageDecoder {
public:
    static constexpr int kMaxSide = 16384;
    bool decode(const std::vector<uint8_t>& bytes, eng::Image& out, std::string& reason) override;
};

}  // namespace tidy::common
