/*
 * Draws multi-line UTF-8 text into a white RGBA image whose alpha channel carries the glyph
 * shapes. Each line is rendered to its own coverage buffer, and once the widest is known the
 * buffers are copied into one image at a fixed line spacing. Fonts stay open in fonts_, keyed by
 * path and size, until the destructor closes them. The output image is written after all lines
 * have rendered, so a failure leaves it untouched.
 */
#include "platform/common/TtfRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tidy::common {
namespace {

// Empty pieces are kept: two newlines in a row give an empty line between them, and empty text
// gives one empty line, so the result has at least one entry.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A rendered line as alpha coverage, row by row.
struct LineCoverage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

bool renderLine(TTF_Font* font, const std::string& line, LineCoverage& out, std::string& reason) {
    if (line.empty()) return true;  // an empty line only takes its height
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        reason = std::string("cannot render text: ") + TTF_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        reason = std::string("cannot convert text surface: ") + SDL_GetError();
        return false;
    }
    SDL_LockSurface(rgba);
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes. RGBA32
        // puts alpha in the fourth byte on either endianness.
        const uint8_t* row = pixels + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

// Fonts are closed before TTF_Quit, because SDL_ttf must still be running to release them.
TtfRasterizer::~TtfRasterizer() {
    for (auto& [key, entry] : fonts_) {
        if (entry.font) TTF_CloseFont(entry.font);
    }
    if (initialised_) TTF_Quit();
}

TTF_Font* TtfRasterizer::font(const std::string& path, int points, std::string& reason) {
    if (!initialised_) {
        if (TTF_Init() != 0) {
            reason = std::string("cannot start the font library: ") + TTF_GetError();
            return nullptr;
        }
        initialised_ = true;
    }
    const auto key = std::make_pair(path, points);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        Entry entry;
        entry.font = TTF_OpenFont(path.c_str(), points);
        // A failed open is cached with its reason, so later requests for the same font and size
        // fail alike without trying the file again.
        if (!entry.font) entry.reason = std::string("cannot open font: ") + TTF_GetError();
        it = fonts_.emplace(key, std::move(entry)).first;
    }
    if (!it->second.font) reason = it->second.reason;
    return it->second.font;
}

bool TtfRasterizer::render(const std::string& fontPath, float pointSize, const std::string& text, int alignment,
                           eng::Image& out, std::string& reason) {
    // The negated comparison refuses NaN as well as zero and negative sizes.
    if (!(pointSize > 0.f) || pointSize > 4096.f) {
        reason = "unusable font size " + std::to_string(pointSize);
        return false;
    }
    const int points = std::max(1, static_cast<int>(std::lround(pointSize)));
    TTF_Font* f = font(fontPath, points, reason);
    if (!f) return false;

    const std::vector<std::string> lines = splitLines(text);
    std::vector<LineCoverage> rendered(lines.size());
    // Starting at 1 gives text made of empty lines an image with one pixel column.
    int width = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!renderLine(f, lines[i], rendered[i], reason)) return false;
        width = std::max(width, rendered[i].width);
    }
    const int lineSkip = std::max(1, TTF_FontLineSkip(f));
    const int height = lineSkip * static_cast<int>(lines.size());

    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // Fully transparent pixels are white too, so filtering at glyph edges mixes in no black.
    for (size_t p = 0; p < out.rgba.size(); p += 4) out.rgba[p] = out.rgba[p + 1] = out.rgba[p + 2] = 255;

    for (size_t i = 0; i < rendered.size(); ++i) {
        const LineCoverage& line = rendered[i];
        int left = 0;
        // Centring rounds down: a 61-pixel line in a 100-pixel image starts at 19.
        if (alignment == 1) left = (width - line.width) / 2;
        else if (alignment == 2) left = width - line.width;
        const int top = lineSkip * static_cast<int>(i);
        // Rows that would pass the bottom are cut: with a spacing of 20 and three lines, the last
        // starts at 40 and may fill 20 rows.
        const int rows = std::min(line.height, height - top);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < line.width; ++x) {
                out.rgba[(static_cast<size_t>(top + y) * width + left + x) * 4 + 3] =
                    line.alpha[static_cast<size_t>(y) * line.width + x];
            }
        }
    }
    return true;
}

}  // namespace tidy::common
