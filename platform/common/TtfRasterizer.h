// Text -> RGBA8 pixels through SDL2_ttf: white glyphs whose alpha is the
// coverage, one row of text per '\n'-separated line, each line aligned left,
// centred or right in the width of the longest line. Fonts are opened once
// per (file, point size) and kept; a font that cannot be opened is remembered
// with its reason, so it is not retried every frame.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/Platform.h"

typedef struct _TTF_Font TTF_Font;

namespace tidy::common {

class TtfRasterizer final : public eng::FontRasterizer {
public:
    TtfRasterizer() = default;
    ~TtfRasterizer() override;
    TtfRasterizer(const TtfRasterizer&) = delete;
    TtfRasterizer& operator=(const TtfRasterizer&) = delete;

    bool render(const std::string& fontPath, float pointSize, const std::string& text, int alignment,
                eng::Image& out, std::string& reason) override;

private:
    struct Entry {
        TTF_Font* font = nullptr;
        std::string reason;  // why it could not be opened (font null)
    };
    TTF_Font* font(const std::string& path, int points, std::string& reason);

    bool initialised_ = false;
    std::map<std::pair<std::string, int>, Entry> fonts_;
};

}  // namespace tidy::common
