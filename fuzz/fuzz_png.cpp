// PNG pictures: decoded to RGBA of the size they declare, or refused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    tidy::common::PngDecoder decoder;
    eng::Image image;
    std::string reason;
    if (decoder.decode(bytes, image, reason)) {
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
            __builtin_trap();
    } else if (reason.empty()) {
        __builtin_trap();
    }
    return 0;
}
