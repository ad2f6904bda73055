// Mp3Duration: MPEG-1/2/2.5 audio frame headers (layers I-III).
//
//   1. the header fields and their tables
//   2. the Xing/Info frame count
//   3. walking the frames
#include "platform/headless/Mp3Duration.h"

namespace tidy::headless {

namespace {

// --- 1. headers ---------------------------------------------------------------------

struct FrameHeader {
    int version = 0;      // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
    int layer = 0;        // 1..3
    int sampleRate = 0;
    int samples = 0;      // per frame
    int length = 0;       // bytes, header included
    bool mono = false;
};

constexpr int kBitrates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},          // MPEG-2/2.5 layers II, III
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

bool readHeader(const uint8_t* p, FrameHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;  // reserved values; free-format streams are not supported either
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    h.layer = 4 - layerBits;
    h.sampleRate = kSampleRates[h.version - 1][rateIndex];
    const int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    const int bitrate = kBitrates[table][bitrateIndex] * 1000;
    h.mono = (p[3] >> 6) == 3;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = (12 * bitrate / h.sampleRate + padding) * 4;
    } else {
        h.samples = (h.layer == 3 && h.version != 1) ? 576 : 1152;
        h.length = h.samples / 8 * bitrate / h.sampleRate + padding;
    }
    return h.length > 4;
}

// --- 2. Xing / Info -----------------------------------------------------------------

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The frame count of a Xing/Info frame at `frame` (0 when it is none).
uint32_t xingFrames(const uint8_t* frame, const FrameHeader& h, size_t available) {
    if (h.layer != 3) return 0;
    const size_t sideInfo = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    const size_t at = 4 + sideInfo;
    if (available < at + 12 || size_t(h.length) < at + 12) return 0;
    const uint8_t* tag = frame + at;
    const bool xing = tag[0] == 'X' && tag[1] == 'i' && tag[2] == 'n' && tag[3] == 'g';
    const bool info = tag[0] == 'I' && tag[1] == 'n' && tag[2] == 'f' && tag[3] == 'o';
    if (!xing && !info) return 0;
    const uint32_t flags = bigEndian(tag + 4);
    return (flags & 1) ? bigEndian(tag + 8) : 0;
}

// --- 3. frames ----------------------------------------------------------------------

size_t skipId3v2(const std::vector<uint8_t>& b) {
    if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
    const size_t size = size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 | size_t(b[8] & 0x7F) << 7 |
                        size_t(b[9] & 0x7F);
    return 10 + size + ((b[5] & 0x10) ? 10 : 0);
}

}  // namespace

bool mp3Duration(const std::vector<uint8_t>& bytes, double& seconds, std::string& reason) {
    seconds = 0;
    size_t pos = skipId3v2(bytes);
    double total = 0;
    long frames = 0;
    bool first = true;
    while (pos + 4 <= bytes.size()) {
        FrameHeader h;
        if (!readHeader(bytes.data() + pos, h)) {
            ++pos;  // resynchronise on the next frame
            continue;
        }
        // A header is trusted once the next frame (or the end) follows it, so
        // stray sync bytes inside a tag do not count.
        const size_t next = pos + size_t(h.length);
        FrameHeader n;
        const bool chained = next + 4 > bytes.size() || readHeader(bytes.data() + next, n);
        if (!chained) {
            ++pos;
            continue;
        }
        if (first) {
            first = false;
            const uint32_t counted = xingFrames(bytes.data() + pos, h, bytes.size() - pos);
            if (counted > 0) {
                seconds = double(counted) * h.samples / h.sampleRate;
                return true;
            }
        }
        total += double(h.samples) / h.sampleRate;
        ++frames;
        pos = next;
    }
    if (frames == 0) {
        reason = "no MPEG audio frames";
        return false;
    }
    seconds = total;
    return true;
}

}  // namespace tidy::headless
