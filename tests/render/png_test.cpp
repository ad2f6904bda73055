// The screenshot PNG writer: what it writes reads back the same, and a write
// that cannot happen says why and leaves no file behind.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/egl/HeadlessGL.h"

namespace {

// The process id in the folder name keeps test processes that run side by side out of each other's
// files. Within one process both tests get the same path, so each removes the folder when it ends.
std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("render_png_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PngWriter, WritesRgbaThatReadsBackIdentically) {
    eng::Image img;
    img.width = 5;
    img.height = 3;
    for (int i = 0; i < img.width * img.height; ++i) {
        // For i = 14 the bytes are 238, 241, 42 and 239. Alpha runs from 15 to 239, so a writer
        // that dropped or premultiplied it would fail the comparison.
        img.rgba.insert(img.rgba.end(), {uint8_t(i * 17), uint8_t(255 - i), uint8_t(i * 3), uint8_t(i * 16 + 15)});
    }
    const auto path = scratchDir() / "shot.png";
    std::string reason;
    ASSERT_TRUE(tidy::egl::writePng(path.string(), img, &reason)) << reason;

    png_image read{};
    // libpng checks this field when reading begins, so it is set first, with the rest of the
    // struct zeroed.
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.string().c_str())) << read.message;
    // The format has to be chosen before PNG_IMAGE_SIZE, which depends on it: 5 x 3 pixels of 4
    // bytes give 60.
    read.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    // A row stride of 0 means tightly packed rows, the layout of img.rgba.
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    EXPECT_EQ(read.width, 5u);
    EXPECT_EQ(read.height, 3u);
    EXPECT_EQ(pixels, img.rgba);
    std::filesystem::remove_all(path.parent_path());
}

TEST(PngWriter, RefusesWhatItCannotWriteAndLeavesNoFile) {
    const auto dir = scratchDir();
    eng::Image ok;
    ok.width = ok.height = 2;
    ok.rgba.assign(16, 200);
    eng::Image shortOfBytes = ok;
    // A 2 x 2 picture needs 16 bytes, so 7 contradict its stated size.
    shortOfBytes.rgba.resize(7);
    struct Case {
        std::string path;
        const eng::Image* image;
    };
    const Case cases[] = {
        {(dir / "no-such-folder" / "shot.png").string(), &ok},
        {(dir / "short.png").string(), &shortOfBytes},
        {(dir / "empty.png").string(), nullptr},
        {"", &ok},
    };
    const eng::Image empty;
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(tidy::egl::writePng(c.path, c.image ? *c.image : empty, &reason)) << c.path;
        EXPECT_FALSE(reason.empty()) << c.path;
        // An empty path names no file to look for, and adding the suffix would check an unrelated
        // ".part" in the working directory.
        if (!c.path.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
            EXPECT_FALSE(std::filesystem::exists(c.path + ".part")) << c.path;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
