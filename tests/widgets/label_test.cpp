// Label: size from the rendered text, re-rendering on change, a font that
// cannot be read, and the quad it draws.
#include "engine/Widgets.h"
#include "WidgetsTestSupport.h"

namespace {

using eng::Size;
using widgets_test::WidgetsTest;

// Renders 6 pixels per character and 10 per line at 10 points (scaled with
// the point size); fails for fonts whose name holds "Gone".
class FakeFonts final : public eng::FontRasterizer {
public:
    struct Call {
        std::string path;
        float points;
        std::string text;
    };
    std::vector<Call> calls;
    // The longest line sets the width and the number of lines the height, so sizes can be worked
    // out by hand: "Transaction\nSuccess.." at 20 points has 11 characters and 2 lines, giving 11
    // * 6 * 20 / 10 = 132 by 2 * 10 * 20 / 10 = 40 pixels.
    bool render(const std::string& path, float points, const std::string& text, int, eng::Image& out,
                std::string& reason) override {
        // Recorded before the font check, so a failed request counts as a call too.
        calls.push_back({path, points, text});
        if (path.find("Gone") != std::string::npos) {
            reason = "cannot open font";
            return false;
        }
        int lines = 1, longest = 0, current = 0;
        for (char c : text) {
            if (c == '\n') ++lines, current = 0;
            else longest = std::max(longest, ++current);
        }
        out.width = int(longest * 6 * points / 10);
        out.height = int(lines * 10 * points / 10);
        out.rgba.assign(size_t(out.width) * out.height * 4, 255);
        return true;
    }
};

class LabelTest : public WidgetsTest {
protected:
    // The base SetUp goes first because it resets the director and fills in the file services; the
    // fonts are then added and the services handed over a second time.
    void SetUp() override {
        WidgetsTest::SetUp();
        services.fonts = &fonts;
        eng::Director::instance().setServices(services);
    }
    FakeFonts fonts;
};

TEST_F(LabelTest, ContentSizeIsTheRenderedTextInPointsAndFollowsSetString) {
    eng::Director::instance().setContentScaleFactor(2.f);
    // The scale is set before the label exists because create renders at once: 10 points become
    // 20, the picture is 132 x 20 pixels, and dividing by the scale of 2 gives 66 x 10 points.
    auto* label = eng::Label::create("Transaction", "Quintara.ttf", 10);
    ASSERT_EQ(fonts.calls.size(), 1u);
    EXPECT_EQ(fonts.calls[0].path, std::string(TIDY_WIDGETS_FIXTURES) + "/Quintara.ttf");
    EXPECT_FLOAT_EQ(fonts.calls[0].points, 20.f);  // rendered at the pixel density
    EXPECT_EQ(label->contentSize(), Size(66, 10));

    label->setString("Transaction\nSuccess..");
    EXPECT_EQ(label->contentSize(), Size(66, 20));
    label->setString("Transaction\nSuccess..");
    EXPECT_EQ(fonts.calls.size(), 2u);  // same text: not rendered again
    EXPECT_EQ(label->string(), "Transaction\nSuccess..");
}

TEST_F(LabelTest, AnUnreadableFontIsLoggedOnceAndTheLabelKeepsASize) {
    auto* shortLabel = eng::Label::create("Hi", "Gone.ttf", 13);
    // Both labels ask for the same failing font, yet one line is logged. The size kept still
    // depends on the text: 11 characters must come out wider than 2.
    auto* longLabel = eng::Label::create("Hello there", "Gone.ttf", 13);
    EXPECT_EQ(countLogs("missing asset: Gone.ttf (cannot open font)"), 1);
    EXPECT_GT(shortLabel->contentSize().height, 0.f);
    EXPECT_GT(longLabel->contentSize().width, shortLabel->contentSize().width);
}

TEST_F(LabelTest, WithoutARasterizerTheSizeIsEstimatedQuietly) {
    services.fonts = nullptr;
    eng::Director::instance().setServices(services);
    auto* label = eng::Label::create("two\nlines", "Quintara.ttf", 10);
    EXPECT_GT(label->contentSize().width, 0.f);
    EXPECT_GT(label->contentSize().height, 15.f);
    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_EQ(countLogs("missing asset"), 0);
}

TEST_F(LabelTest, DrawsItsTextAsOneTintedQuadAndFreesReplacedText) {
    useRenderer();
    auto* label = eng::Label::create("abcde", "Quintara.ttf", 10);  // 30 x 10
    label->setPosition(100, 100);
    label->setTextColor({0, 0, 0});
    scene->addChild(label);
    eng::Director::instance().step(1.f / 60.f);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& quad = renderer.draws[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // Five characters make 30 x 10 points centred on (100, 100), so vertex 0 is the lower left
    // corner at (85, 95) and vertex 3 the upper right at (115, 105).
    EXPECT_FLOAT_EQ(quad[0].x, 85.f);
    EXPECT_FLOAT_EQ(quad[0].y, 95.f);
    EXPECT_FLOAT_EQ(quad[3].x, 115.f);
    EXPECT_FLOAT_EQ(quad[3].y, 105.f);
    EXPECT_EQ(quad[0].r, 0);
    EXPECT_FLOAT_EQ(quad[0].v, 1.f);  // bottom edge shows the picture's bottom row

    const eng::TextureId first = renderer.draws[0].texture;
    label->setString("fghij");
    // No frame runs after setString, so the old texture has to be destroyed within that call.
    EXPECT_EQ(renderer.destroyedTextures, std::vector<eng::TextureId>{first});
}

}  // namespace
