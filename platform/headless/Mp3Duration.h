// Mp3Duration: how long an MP3 file sounds, from its frame headers (the
// Xing/Info frame count when the encoder wrote one, else the sum of frames).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tidy::headless {

// Seconds of sound; false with a reason when the bytes hold no MPEG audio.
bool mp3Duration(const std::vector<uint8_t>& bytes, double& seconds, std::string& reason);

}  // namespace tidy::headless
