/*
 * Checks a picture's dimensions against its byte count, then converts whole RGBA buffers between
 * straight and premultiplied alpha or turns them upside down. The conversions work on four-byte
 * pixels and ignore a trailing partial one.
 */
#include "platform/gles2/Pixels.h"

#include <algorithm>
#include <cstring>

namespace tidy::gles2 {

bool isWellFormed(const eng::Image& image, std::string& reason) {
    if (image.width <= 0 || image.height <= 0) {
        reason = "size " + std::to_string(image.width) + " x " + std::to_string(image.height);
        return false;
    }
    // Both factors are widened before multiplying, so a large picture doesn't overflow int; the
    // sign test above keeps negatives from turning into huge sizes.
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.rgba.size() != expected) {
        reason = std::to_string(image.rgba.size()) + " bytes of pixels for " + std::to_string(image.width) +
                 " x " + std::to_string(image.height) + " (want " + std::to_string(expected) + ")";
        return false;
    }
    return true;
}

std::vector<uint8_t> premultiplied(const eng::Image& image) {
    std::vector<uint8_t> out(image.rgba.size());
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Adding 127 rounds the division: 200 under alpha 128 gives 25727 / 255 = 100.
        for (size_t c = 0; c < 3; ++c) out[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<uint8_t>(a);
    }
    return out;
}

void unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Rounding loses a little: 100 under alpha 128 returns as 199, not 200. A colour above
            // its alpha would exceed 255 and wrap in the cast, hence the clamp.
            rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
        }
    }
}

void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 1) return;
    const size_t stride = static_cast<size_t>(width) * 4;
    if (rgba.size() < stride * static_cast<size_t>(height)) return;
    std::vector<uint8_t> row(stride);
    // With an odd height the middle row stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + stride * static_cast<size_t>(top);
        uint8_t* b = rgba.data() + stride * static_cast<size_t>(bottom);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace tidy::gles2
