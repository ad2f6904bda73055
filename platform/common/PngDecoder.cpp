#include "platform/common/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tidy::common {

bool PngDecoder::decode(const std::vector<uint8_t>& bytes, eng::Image& out, std::string& reason) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        reason = "not a PNG file (bad signature)";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = std::string("unreadable PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0) {
        reason = "unsupported PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        return false;
    }
    if (image.width > uint32_t(maxSide_) || image.height > uint32_t(maxSide_)) {
        reason = "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " is larger than the largest texture (" + std::to_string(maxSide_) + " on a side)";
        png_image_free(&image);
        return false;
    }
    // A picture cannot hold more rows than its compressed data unpacks to
    // (deflate shrinks at most 1032 to 1; every row is a filter byte and at
    // least a bit a pixel): a small file that declares a huge size is refused
    // before its pixels are allocated.
    constexpr uint64_t kDeflateMaxRatio = 1032;
    const uint64_t leastRaw = uint64_t(image.height) * (1 + (uint64_t(image.width) + 7) / 8);
    if (leastRaw > uint64_t(bytes.size()) * kDeflateMaxRatio) {
        reason = "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " is larger than its " + std::to_string(bytes.size()) + " bytes can hold";
        png_image_free(&image);
        return false;
    }
    // 8-bit sRGB output: libpng converts palette, grey, 16-bit and tRNS, and
    // keeps alpha straight.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        reason = std::string("broken PNG data: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    png_image_free(&image);
    return true;
}

void PngDecoder::limitSide(int renderersLargestTexture) {
    maxSide_ = renderersLargestTexture > 0 ? std::min(renderersLargestTexture, int(kMaxSide)) : int(kMaxSide);
}

}  // namespace tidy::common
