// Black bands at the edges of screenshots: a picture's first or last row or
// column that is (almost) all black is a band, a part of the screen that no
// scene content covers.
//   edge_bands FILE.png...   prints each band found; exit 0 when there is
//                            none, 1 when there is one, 2 on an unreadable file
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/PngDecoder.h"

namespace {

constexpr int kBlack = 8;                 // a channel at or below this is black
constexpr double kBandShare = 0.9;        // this share of black pixels makes a band

bool blackAt(const eng::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return p[0] <= kBlack && p[1] <= kBlack && p[2] <= kBlack;
}

// The share of black pixels along the line of `count` pixels from (x, y) by (dx, dy).
double blackShare(const eng::Image& img, int x, int y, int dx, int dy, int count) {
    int black = 0;
    for (int k = 0; k < count; ++k) black += blackAt(img, x + k * dx, y + k * dy) ? 1 : 0;
    return count > 0 ? static_cast<double>(black) / count : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    tidy::common::PngDecoder decoder;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::Image img;
        std::string reason;
        if (bytes.empty() || !decoder.decode(bytes, img, reason)) {
            std::printf("%s: unreadable: %s\n", argv[i], bytes.empty() ? "no bytes" : reason.c_str());
            return 2;
        }
        const int w = img.width, h = img.height;
        const struct {
            const char* edge;
            double share;
        } edges[] = {
            {"left", blackShare(img, 0, 0, 0, 1, h)},
            {"right", blackShare(img, w - 1, 0, 0, 1, h)},
            {"top", blackShare(img, 0, 0, 1, 0, w)},
            {"bottom", blackShare(img, 0, h - 1, 1, 0, w)},
        };
        for (const auto& e : edges) {
            if (e.share < kBandShare) continue;
            std::printf("%s (%d x %d): a black band at the %s edge (%.0f%% of it black)\n", argv[i], w, h, e.edge,
                        100.0 * e.share);
            status = 1;
        }
    }
    return status;
}
