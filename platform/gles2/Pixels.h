// Pixel conversions between the engine's pictures (straight alpha, rows top
// to bottom) and what GL stores (premultiplied, rows as read back).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::gles2 {

// True when the picture has a positive size and width * height * 4 bytes;
// otherwise false with the reason.
bool isWellFormed(const eng::Image& image, std::string& reason);

// RGBA straight alpha -> premultiplied, rounded to nearest.
std::vector<uint8_t> premultiplied(const eng::Image& image);

// In place: premultiplied -> straight alpha (a colour under alpha 0 is black).
void unpremultiply(std::vector<uint8_t>& rgba);

// In place: reverses the order of the rows.
void flipRows(std::vector<uint8_t>& rgba, int width, int height);

}  // namespace tidy::gles2
