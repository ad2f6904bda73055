// How long an effect sounds decides when it leaves `audio.effects`: MPEG
// frames of both sample-rate families, the encoder's frame count, tags in
// front, a cut-off file, and files that hold no audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/Mp3Duration.h"

using tidy::headless::mp3Duration;

namespace {

// `count` frames of the given 4-byte header and length, payload zero.
void addFrames(std::vector<uint8_t>& out, std::vector<uint8_t> header, size_t length, int count) {
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), length - header.size(), 0);
    }
}

const std::vector<uint8_t> kMpeg1 = {0xFF, 0xFB, 0x90, 0x00};  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
constexpr size_t kMpeg1Length = 417;
const std::vector<uint8_t> kMpeg2 = {0xFF, 0xF3, 0x80, 0xC0};  // MPEG-2 layer III, 64 kbit/s, 22.05 kHz, mono
constexpr size_t kMpeg2Length = 208;

}  // namespace

TEST(Mp3Duration, SumsTheFrames) {
    std::vector<uint8_t> a, b;
    addFrames(a, kMpeg1, kMpeg1Length, 100);
    addFrames(b, kMpeg2, kMpeg2Length, 50);
    double seconds = 0;
    std::string reason;
    ASSERT_TRUE(mp3Duration(a, seconds, reason)) << reason;
    EXPECT_NEAR(seconds, 100 * 1152 / 44100.0, 1e-9);
    ASSERT_TRUE(mp3Duration(b, seconds, reason)) << reason;
    EXPECT_NEAR(seconds, 50 * 576 / 22050.0, 1e-9);
}

TEST(Mp3Duration, ReadsTheEncodersFrameCountAndSkipsTags) {
    std::vector<uint8_t> bytes = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 16};  // a 16-byte ID3v2 tag...
    const std::vector<uint8_t> tag = {0xFF, 0xFB, 0x90, 0x00, 0xFF, 0xFB, 0x90, 0x00};  // ...with sync bytes in it
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    bytes.insert(bytes.end(), 8, 0);
    std::vector<uint8_t> info(kMpeg1Length, 0);  // the encoder's "Info" frame: 1000 frames
    std::copy(kMpeg1.begin(), kMpeg1.end(), info.begin());
    const uint8_t xing[] = {'I', 'n', 'f', 'o', 0, 0, 0, 1, 0, 0, 0x03, 0xE8};
    std::copy(std::begin(xing), std::end(xing), info.begin() + 4 + 32);
    bytes.insert(bytes.end(), info.begin(), info.end());
    addFrames(bytes, kMpeg1, kMpeg1Length, 3);
    double seconds = 0;
    std::string reason;
    // The frames that are there are what sounds: a count the file does not
    // hold (a cut-off download) is not believed, the encoder's Info frame is
    // no sound, and the tag's fake sync bytes do not count.
    ASSERT_TRUE(mp3Duration(bytes, seconds, reason)) << reason;
    EXPECT_NEAR(seconds, 3 * 1152 / 44100.0, 1e-9);
    bytes[4 + 32 + 10 + 16 + 7] = 0;  // flags: no frame count
    ASSERT_TRUE(mp3Duration(bytes, seconds, reason)) << reason;
    EXPECT_NEAR(seconds, 3 * 1152 / 44100.0, 1e-9);

    // A whole file with its count: the count and the frames agree.
    std::vector<uint8_t> whole(info.begin(), info.end());
    addFrames(whole, kMpeg1, kMpeg1Length, 1000);
    ASSERT_TRUE(mp3Duration(whole, seconds, reason)) << reason;
    EXPECT_NEAR(seconds, 1000 * 1152 / 44100.0, 1e-9);
}

TEST(Mp3Duration, NoAudioIsAnError) {
    const std::string text = "this is not a sound file, just some text";
    const std::vector<std::vector<uint8_t>> files = {
        {}, std::vector<uint8_t>(text.begin(), text.end()), std::vector<uint8_t>(4096, 0),
        {0xFF, 0xFB, 0xF0, 0x00, 0xFF, 0xFB, 0xF0, 0x00},  // bitrate index 15 is not allowed
    };
    for (const auto& bytes : files) {
        double seconds = 1;
        std::string reason;
        EXPECT_FALSE(mp3Duration(bytes, seconds, reason));
        EXPECT_EQ(seconds, 0);
        EXPECT_FALSE(reason.empty());
    }
}
