// PNG bytes -> RGBA8 pixels (straight alpha, top row first) through libpng.
// Every colour type and bit depth is converted; a picture larger than the
// largest texture (limitSide; read from its header) is refused before any of
// its pixels are decoded.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::common {

class PngDecoder final : public eng::ImageDecoder {
public:
    static constexpr int kMaxSide = eng::kLargestPictureSide;
    bool decode(const std::vector<uint8_t>& bytes, eng::Image& out, std::string& reason) override;
    // The renderer's own limit, once it is known (never above kMaxSide).
    void limitSide(int renderersLargestTexture);

private:
    int maxSide_ = kMaxSide;
};

}  // namespace tidy::common
