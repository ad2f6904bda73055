// writePng: libpng's simplified writer into memory, then a temporary file
// beside the target renamed over it, so a failed write leaves no half file.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/egl/HeadlessGL.h"

namespace tidy::egl {

// Encodes the whole picture in memory before touching the disk, so an encoding error creates no
// file; each failure goes through `fail`, which fills in the optional reason.
bool writePng(const std::string& path, const eng::Image& image, std::string* reason) {
    auto fail = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.empty()) return fail("empty file name");
    // Negative sides count as 0 and are refused below. A 2 x 3 picture must have exactly 2 * 3 * 4
    // = 24 bytes, or the encoder would read past the buffer.
    const size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                            static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
    if (expected == 0 || image.rgba.size() != expected) {
        return fail("picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " with " +
                    std::to_string(image.rgba.size()) + " bytes");
    }

    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This first pass only finds the size of the finished PNG. The row stride of 0 means tightly
    // packed rows.
    if (!png_image_write_get_memory_size(info, size, 0, image.rgba.data(), 0, nullptr)) {
        const std::string why = info.message;
        png_image_free(&info);
        return fail("PNG encoding: " + why);
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        const std::string why = info.message;
        png_image_free(&info);
        return fail("PNG encoding: " + why);
    }
    bytes.resize(size);

    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return fail("cannot create " + temp);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temp.c_str());
        return fail("cannot write " + temp);
    }
    // The temporary file is in the target's directory, so the rename does not cross file systems.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail("cannot rename " + temp + " to " + path);
    }
    return true;
}

}  // namespace tidy::egl
