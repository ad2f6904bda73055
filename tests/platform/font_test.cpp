// TtfRasterizer: white text with coverage in alpha, lines aligned in the
// width of the longest, and a clear reason for a font that cannot be read.
#include <gtest/gtest.h>

#include "platform/common/TtfRasterizer.h"

using tidy::common::TtfRasterizer;

namespace {

// Columns [first, last] that hold any ink in rows [top, bottom).
std::pair<int, int> inkColumns(const eng::Image& img, int top, int bottom) {
    // The range starts inverted, so rows without ink return first = width and last = -1. Callers
    // recognise a blank area by first being greater than last.
    int first = img.width, last = -1;
    // The byte tested is alpha, the fourth of each RGBA pixel. Colour cannot show ink, because the
    // rasterizer leaves even transparent pixels white.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(FontRender, TextIsWhiteWithCoverage) {
    TtfRasterizer fonts;
    eng::Image img;
    std::string reason;
    ASSERT_TRUE(fonts.render(TIDY_TEST_FONT, 32.f, "Tidy", 0, img, reason)) << reason;
    ASSERT_GT(img.width, 20);
    ASSERT_GT(img.height, 20);
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
    int opaque = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        EXPECT_EQ(img.rgba[i], 255);
        EXPECT_EQ(img.rgba[i + 1], 255);
        EXPECT_EQ(img.rgba[i + 2], 255);
        // The comparison adds 1 for each fully covered pixel; partly covered edges are not
        // counted.
        opaque += img.rgba[i + 3] == 255;
    }
    EXPECT_GT(opaque, 10);

    // Bigger points, bigger picture.
    eng::Image big;
    ASSERT_TRUE(fonts.render(TIDY_TEST_FONT, 64.f, "Tidy", 0, big, reason)) << reason;
    // Twice the point size should give about twice the width, and asking for only one and a half
    // times leaves room for rounding and margins.
    EXPECT_GT(big.width, img.width * 3 / 2);
}

TEST(FontRender, LinesAlignInTheWidestLine) {
    TtfRasterizer fonts;
    std::string reason;
    eng::Image wide;
    ASSERT_TRUE(fonts.render(TIDY_TEST_FONT, 24.f, "WWWWWWWW", 0, wide, reason)) << reason;
    // A one-line picture gives the line height, which tells where the second line's rows begin in
    // the two-line pictures below.
    const int lineHeight = wide.height;

    struct Case {
        int alignment;
        const char* name;
    };
    for (const Case c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}}) {
        SCOPED_TRACE(c.name);
        eng::Image img;
        ASSERT_TRUE(fonts.render(TIDY_TEST_FONT, 24.f, "WWWWWWWW\ni", c.alignment, img, reason)) << reason;
        EXPECT_EQ(img.width, wide.width);
        EXPECT_EQ(img.height, 2 * lineHeight);
        // Only the rows of the second line are searched; the wide first line would otherwise fill
        // the whole range.
        const auto [first, last] = inkColumns(img, lineHeight, img.height);
        ASSERT_LE(first, last) << "second line has no ink";
        const int mid = (first + last) / 2;
        // The narrow "i" must fall in the part that belongs to its alignment. In a picture 160
        // wide, left means ink ending before column 40, centre a middle within 20 of column 80,
        // and right ink starting after column 120.
        switch (c.alignment) {
            case 0: EXPECT_LT(last, img.width / 4); break;
            case 1: EXPECT_NEAR(mid, img.width / 2, img.width / 8); break;
            default: EXPECT_GT(first, img.width * 3 / 4); break;
        }
    }
}

TEST(FontRender, UnreadableFontFailsWithReason) {
    TtfRasterizer fonts;
    eng::Image img;
    // One path does not exist and the other is no font, so neither can be rendered.
    for (const char* path : {"/nonexistent/font.ttf", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_FALSE(fonts.render(path, 20.f, "hello", 1, img, reason));
        EXPECT_FALSE(reason.empty());
        // Asked again (cached failure): still refused with the same reason.
        std::string again;
        EXPECT_FALSE(fonts.render(path, 20.f, "hello", 1, img, again));
        EXPECT_EQ(again, reason);
    }
    std::string reason;
    // The font is good here, so the refusal comes from the size of zero.
    EXPECT_FALSE(fonts.render(TIDY_TEST_FONT, 0.f, "x", 0, img, reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
