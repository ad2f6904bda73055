// PngDecoder: every PNG colour type comes out as straight RGBA8, top row
// first; garbage, truncated and absurdly large pictures are refused with a reason.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/common/PngDecoder.h"

using tidy::common::PngDecoder;

namespace {

// Encodes `pixels` (in the layout of `format`) as a PNG of width 2 and height 2.
std::vector<uint8_t> encode(uint32_t format, const void* pixels, const void* colormap = nullptr,
                            int colormapEntries = 0) {
    // libpng's simplified interface wants the struct zeroed and its version set before use; the
    // memset also leaves its opaque pointer null.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
    png_alloc_size_t size = 0;
    // The first pass only measures: this macro takes the address of image and size itself, hence
    // no ampersands. The 0 before the pixels keeps 16-bit input at 16 bits, and the 0 after them
    // means tightly packed rows.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap)) << image.message;
    // The write call sets size to the bytes really written, so the buffer is cut to match.
    bytes.resize(size);
    return bytes;
}

using Rgba = std::array<uint8_t, 4>;

// Decodes a 2 x 2 picture and groups its bytes by four, one entry per pixel. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failed decode the
// caller's count check stops the test.
std::vector<Rgba> decodeAll(const std::vector<uint8_t>& bytes) {
    PngDecoder decoder;
    eng::Image image;
    std::string reason;
    EXPECT_TRUE(decoder.decode(bytes, image, reason)) << reason;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    std::vector<Rgba> out;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        out.push_back({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]});
    return out;
}

TEST(PngDecode, EveryColourTypeBecomesStraightRgba) {
    // The second pixel tells straight alpha from premultiplied: green 255 at alpha 128 must stay
    // 255, where premultiplying would make it 128.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    const uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const uint8_t grey[] = {0, 85, 170, 255};
    const uint8_t greyAlpha[] = {0, 255, 85, 0, 170, 64, 255, 255};
    // Linear 16-bit samples, four per pixel. Only 0 and 65535 appear, since these ends map to 0
    // and 255 whatever gamma curve is applied; a middle value would depend on it.
    const uint16_t linear16[] = {65535, 0, 0, 65535, 0, 0, 0, 0, 0, 0, 65535, 65535, 0, 0, 0, 65535};
    // Two RGBA entries: 0 is opaque red, 1 is blue at alpha 100. The indices 0, 1, 1, 0 therefore
    // read red, blue, blue, red.
    const uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 100};
    const uint8_t indices[] = {0, 1, 1, 0};

    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        std::vector<Rgba> expected;
    };
    const Case cases[] = {
        {"rgba", encode(PNG_FORMAT_RGBA, rgba),
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}}},
        {"rgb", encode(PNG_FORMAT_RGB, rgb),
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 255}}},
        {"grey", encode(PNG_FORMAT_GRAY, grey),
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"grey+alpha", encode(PNG_FORMAT_GA, greyAlpha),
         {{0, 0, 0, 255}, {85, 85, 85, 0}, {170, 170, 170, 64}, {255, 255, 255, 255}}},
        {"16-bit", encode(PNG_FORMAT_LINEAR_RGB_ALPHA, linear16),
         {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 255, 255}, {0, 0, 0, 255}}},
        {"palette", encode(PNG_FORMAT_RGBA_COLORMAP, indices, palette, 2),
         {{255, 0, 0, 255}, {0, 0, 255, 100}, {0, 0, 255, 100}, {255, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pixels = decodeAll(c.png);
        // ASSERT, because the loop below indexes four pixels and would run past a shorter result.
        ASSERT_EQ(pixels.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // Transparent pixels carry no colour worth comparing.
            if (c.expected[i][3] == 0) EXPECT_EQ(pixels[i][3], 0) << "pixel " << i;
            else EXPECT_EQ(pixels[i], c.expected[i]) << "pixel " << i;
        }
    }
}

// A PNG holding only a signature and an IHDR chunk with the given size.
std::vector<uint8_t> headerOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores integers with the highest byte first: 100000 is 0x000186A0 and goes out as 00 01
    // 86 A0.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    };
    be32(width);
    be32(height);
    b.insert(b.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    // A chunk's CRC covers its type and data but not its length. Skipping 12 bytes passes the 8 of
    // the signature and the 4 of the length; 17 is the 4 of the type plus the 13 of the data.
    be32(static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));
    return b;
}

TEST(PngDecode, BadInputIsRefusedWithAReason) {
    const uint8_t rgba[16] = {255, 0, 0, 255};
    auto good = encode(PNG_FORMAT_RGBA, rgba);
    auto truncated = good;
    // The last 20 bytes are the 12 of the IEND chunk and the 8 before it, so the cut reaches into
    // the image data chunk while the header stays whole.
    truncated.resize(good.size() - 20);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"garbage", std::vector<uint8_t>(300, 0x5a)},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated", truncated},
        {"header only", headerOnly(2, 2)},
        {"huge", headerOnly(100000, 100000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngDecoder decoder;
        eng::Image image;
        std::string reason;
        EXPECT_FALSE(decoder.decode(c.bytes, image, reason));
        EXPECT_FALSE(reason.empty());
        // A refused picture must leave no pixels behind, not even the rows read before the fault
        // was met.
        EXPECT_TRUE(image.rgba.empty());
    }
}

// A few hundred bytes that declare 4000 x 4000 are refused before 64 MB of
// pixels are set aside; a large picture whose data fits is read.
TEST(PngDecode, ASizeItsDataCannotHoldIsRefusedBeforeDecoding) {
    PngDecoder decoder;
    eng::Image image;
    std::string reason;
    std::vector<uint8_t> huge = headerOnly(4000, 4000);  // within the largest texture's side
    // Appends one whole chunk: length, type, data, CRC. start is taken after the length so that
    // the CRC leaves it out; for 200 data bytes the length is 00 00 00 C8 and the CRC runs over
    // 204 bytes.
    auto chunk = [&huge](const char* type, const std::vector<uint8_t>& data) {
        for (int s = 24; s >= 0; s -= 8) huge.push_back(static_cast<uint8_t>(data.size() >> s));
        const size_t start = huge.size();
        huge.insert(huge.end(), type, type + 4);
        huge.insert(huge.end(), data.begin(), data.end());
        const uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + start, static_cast<uInt>(4 + data.size())));
        for (int s = 24; s >= 0; s -= 8) huge.push_back(static_cast<uint8_t>(crc >> s));
    };
    // Deflate unpacks to at most about 1032 times its input, so 200 bytes give some 206 thousand
    // at best against the 64 million declared. The zeros are no valid zlib stream either, so the
    // wording checked below shows that the size check refused it, not the unpacking.
    chunk("IDAT", std::vector<uint8_t>(200, 0));
    chunk("IEND", {});
    EXPECT_FALSE(decoder.decode(huge, image, reason));
    EXPECT_NE(reason.find("larger than its"), std::string::npos) << reason;

    png_image big;
    std::memset(&big, 0, sizeof big);
    big.version = PNG_IMAGE_VERSION;
    big.width = 4096;
    big.height = 2048;
    big.format = PNG_FORMAT_GRAY;
    // The counterpart: 4096 x 2048 is 8388608 grey bytes that shrink close to deflate's limit, so
    // a size check that is too strict would refuse this real picture.
    const std::vector<uint8_t> flat(size_t(big.width) * big.height, 200);  // compresses about 1000 to 1
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_get_memory_size(big, size, 0, flat.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&big, bytes.data(), &size, 0, flat.data(), 0, nullptr));
    bytes.resize(size);
    ASSERT_TRUE(decoder.decode(bytes, image, reason)) << reason << " (" << bytes.size() << " bytes)";
    EXPECT_EQ(image.width, 4096);
    // The red byte of pixel 1000 in the top row; grey 200 must come out as 200 in the colour
    // channels.
    EXPECT_EQ(image.rgba[4 * 1000], 200);
}

// A grey picture of w x h, every pixel 120 (flat: it compresses well).
std::vector<uint8_t> flatGrey(uint32_t w, uint32_t h) {
    // Same two-pass encoding as encode(), but for any size.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_GRAY;
    const std::vector<uint8_t> pixels(size_t(w) * h, 120);
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// No picture larger than the largest texture is decoded: the limit is the
// decoder's own (4096 on a side) or the renderer's when that is smaller, and
// it is read from the header. A picture just at the limit still loads.
TEST(PngDecode, APictureLargerThanTheLargestTextureIsRefusedFromItsHeader) {
    std::vector<uint8_t> declared = headerOnly(16000, 16000);
    // Enough data that 16000 x 16000 could unpack from it: only the side refuses it.
    declared.insert(declared.end(), {0, 0, 0x80, 0, 'I', 'D', 'A', 'T'});
    // Fills the chunk up with zeros: 0x8000 (32768) bytes of data, as its length field declares,
    // and 4 for the CRC.
    declared.resize(declared.size() + 0x8000 + 4, 0);
    struct Case {
        const char* name;
        int rendererLimit;  // 0: no renderer
        std::vector<uint8_t> bytes;
        bool loads;
    };
    // Pairs at the limit and one past it, for width and height apart. The pictures are one or two
    // pixels thin, so the length of a side decides and not the area.
    const Case cases[] = {
        {"4096 wide, at the limit", 0, flatGrey(4096, 1), true},
        {"4097 wide", 0, flatGrey(4097, 1), false},
        {"4096 high, at the limit", 0, flatGrey(1, 4096), true},
        {"4097 high", 0, flatGrey(1, 4097), false},
        {"a renderer's 16384 does not raise it", 16384, flatGrey(4097, 1), false},
        {"at a renderer's 1024", 1024, flatGrey(1024, 2), true},
        {"over a renderer's 1024", 1024, flatGrey(1025, 2), false},
        {"16000 x 16000 declared", 0, declared, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngDecoder decoder;
        // A limit of 0 skips the call and leaves the decoder on its own 4096.
        if (c.rendererLimit) decoder.limitSide(c.rendererLimit);
        eng::Image image;
        std::string reason;
        EXPECT_EQ(decoder.decode(c.bytes, image, reason), c.loads) << reason;
        if (c.loads) {
            EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
        } else {
            EXPECT_TRUE(image.rgba.empty());
            // The wording separates this refusal from the one for data too small for its size, so
            // a picture turned away for another reason fails here.
            EXPECT_NE(reason.find("larger than the largest texture"), std::string::npos) << reason;
        }
    }
}

}  // namespace
