// Particle files: the .plist of a particle designer turned into a Config.
//
//   1. Keys     the table of numeric keys and their defaults
//   2. Parse    plist -> Config, with the checks that make a file unusable
//   3. Texture  the pack's picture, the embedded picture (base64, gzip) or a soft dot
//   4. Load     reading the file through the platform's FileSystem
#include "engine/WidgetsParticleConfig.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/AssetName.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WidgetsPlist.h"

namespace eng::widgets {
namespace {

using Config = ParticleSystem::Config;

// ------------------------------------------------------------------ 1. Keys --
struct FloatKey {
    const char* key;
    // A pointer to member, so that one loop can fill all these fields.
    float Config::*field;
};

// A key absent from the file leaves its field at the Config default. A further plain number needs
// only a row here; duration and emissionRate are also adjusted after the loop has read them.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &Config::duration},
    {"particleLifespan", &Config::life},
    {"particleLifespanVariance", &Config::lifeVar},
    {"angle", &Config::angle},
    {"angleVariance", &Config::angleVar},
    {"startParticleSize", &Config::startSize},
    {"startParticleSizeVariance", &Config::startSizeVar},
    {"finishParticleSize", &Config::endSize},
    {"finishParticleSizeVariance", &Config::endSizeVar},
    {"rotationStart", &Config::startSpin},
    {"rotationStartVariance", &Config::startSpinVar},
    {"rotationEnd", &Config::endSpin},
    {"rotationEndVariance", &Config::endSpinVar},
    {"speed", &Config::speed},
    {"speedVariance", &Config::speedVar},
    {"radialAcceleration", &Config::radialAccel},
    {"radialAccelVariance", &Config::radialAccelVar},
    {"tangentialAcceleration", &Config::tangentialAccel},
    {"tangentialAccelVariance", &Config::tangentialAccelVar},
    {"maxRadius", &Config::maxRadius},
    {"maxRadiusVariance", &Config::maxRadiusVar},
    {"minRadius", &Config::minRadius},
    {"minRadiusVariance", &Config::minRadiusVar},
    {"rotatePerSecond", &Config::rotatePerSecond},
    {"rotatePerSecondVariance", &Config::rotatePerSecondVar},
    {"emissionRate", &Config::emissionRate},
};

struct VecKey {
    const char* x;
    const char* y;
    Vec2 Config::*field;
};

constexpr VecKey kVecKeys[] = {
    {"sourcePositionx", "sourcePositiony", &Config::sourcePosition},
    {"sourcePositionVariancex", "sourcePositionVariancey", &Config::positionVar},
    {"gravityx", "gravityy", &Config::gravity},
};

struct ColorKey {
    const char* prefix;
    Color4F Config::*field;
};

// Each prefix is joined with each suffix in kChannels, so these four rows cover sixteen keys, for
// instance startColorRed and finishColorVarianceAlpha.
constexpr ColorKey kColorKeys[] = {
    {"startColor", &Config::startColor},
    {"startColorVariance", &Config::startColorVar},
    {"finishColor", &Config::endColor},
    {"finishColorVariance", &Config::endColorVar},
};

struct Channel {
    const char* suffix;
    float Color4F::*field;
};

constexpr Channel kChannels[] = {
    {"Red", &Color4F::r}, {"Green", &Color4F::g}, {"Blue", &Color4F::b}, {"Alpha", &Color4F::a}};

// ----------------------------------------------------------------- 2. Parse --
const plist::Value* find(const plist::Dict& dict, const std::string& key) {
    // The result points into `dict` and must not outlive it.
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// A numeric key; `out` is left as it is when the key is absent. False when present but not a number.
bool number(const plist::Dict& dict, const std::string& key, float& out, std::string& reason) {
    const plist::Value* v = find(dict, key);
    if (v == nullptr) return true;
    if (!v->isNumber) {
        reason = "key \"" + key + "\" is not a number";
        return false;
    }
    // Far beyond anything a particle effect uses; keeps the maths finite.
    constexpr double kLimit = 1e7;
    // Clamping happens on the double, before narrowing: 1e9 in the file is read as 1e7, which also
    // fits the int conversions made later.
    out = float(std::clamp(v->number, -kLimit, kLimit));
    return true;
}

}  // namespace

// Reads the plain keys first, then settles the values that depend on several of them. One key of
// the wrong type makes the whole file unusable. No picture is loaded here: the name goes into the
// Config and the embedded text into `textureData`, which may be null if the caller does not want
// it.
std::unique_ptr<Config> parseParticleConfig(const std::vector<uint8_t>& bytes, std::string& reason,
                                            std::string* textureData) {
    const auto dict = plist::parse(bytes, reason);
    if (!dict) return nullptr;

    auto config = std::make_unique<Config>();
    float maxParticles = 0.f;
    // number() accepts an absent key, so the one required key needs its own test.
    if (find(*dict, "maxParticles") == nullptr) {
        reason = "no \"maxParticles\": not a particle file";
        return nullptr;
    }
    if (!number(*dict, "maxParticles", maxParticles, reason)) return nullptr;
    // Capped while still a float, so the int conversion below starts from a value within the
    // limit.
    if (maxParticles > float(kMaxParticlesLimit)) {
        logTagged(LogLevel::Warning, "ParticleSystem", "maxParticles %g is more than %d; using %d", maxParticles,
                  kMaxParticlesLimit, kMaxParticlesLimit);
        maxParticles = float(kMaxParticlesLimit);
    }
    // Fractions are cut and negative counts become 0: 12.7 gives 12, -5 gives 0.
    config->maxParticles = std::max(0, int(maxParticles));

    for (const FloatKey& k : kFloatKeys)
        if (!number(*dict, k.key, (*config).*k.field, reason)) return nullptr;
    for (const VecKey& k : kVecKeys) {
        // Each axis is read into the field itself, so a file that gives only one of them keeps the
        // default of the other.
        Vec2& v = (*config).*k.field;
        if (!number(*dict, k.x, v.x, reason) || !number(*dict, k.y, v.y, reason)) return nullptr;
    }
    for (const ColorKey& k : kColorKeys)
        for (const Channel& c : kChannels)
            if (!number(*dict, std::string(k.prefix) + c.suffix, ((*config).*k.field).*c.field, reason)) return nullptr;

    float position = 0.f;
    if (!number(*dict, "positionType", position, reason)) return nullptr;
    // The number is truncated first, so 1.5 counts as 1. Values other than 1 and 2 keep the Config
    // default.
    if (int(position) == 1) config->positionType = ParticleSystem::PositionType::Relative;
    if (int(position) == 2) config->positionType = ParticleSystem::PositionType::Grouped;

    // Both factors start from the Config's own blend, so an absent key changes nothing when they
    // are written back.
    float type = 0.f, src = float(config->blend.src), dst = float(config->blend.dst);
    if (!number(*dict, "emitterType", type, reason) || !number(*dict, "blendFuncSource", src, reason) ||
        !number(*dict, "blendFuncDestination", dst, reason))
        return nullptr;
    config->radial = int(type) == 1;
    // Negative factors are ignored, because converting a float of -1 or less to uint32_t is
    // undefined.
    if (src >= 0.f) config->blend.src = uint32_t(src);
    if (dst >= 0.f) config->blend.dst = uint32_t(dst);

    // Without a usable rate, the one chosen replaces particles as fast as they die: 100 particles
    // living 2 seconds give 50 per second. A life of 0 gives rate 0 instead of a division by zero.
    if (find(*dict, "emissionRate") == nullptr || config->emissionRate < 0.f)
        config->emissionRate = config->life > 0.f ? float(config->maxParticles) / config->life : 0.f;
    // Every negative duration ends up as the same value: -0.5 and -7 both become -1.
    if (config->duration < 0.f) config->duration = -1.f;

    // The name is stored unchecked; attachTexture tests it before building a path from it.
    if (const plist::Value* v = find(*dict, "textureFileName")) config->textureFile = v->text;
    if (textureData != nullptr) {
        // Cleared first, so that text left from an earlier use of the string cannot pass for this
        // file's picture.
        textureData->clear();
        if (const plist::Value* v = find(*dict, "textureImageData")) *textureData = v->text;
    }
    return config;
}

// --------------------------------------------------------------- 3. Texture --
namespace {

// Collects 6 bits per letter and writes 3 bytes for every 4 letters. Padding and white space are
// skipped wherever they stand, so text wrapped over several lines decodes too. Any other
// character, or a result without bytes, gives false.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z') value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') value = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') value = ch - '0' + 52;
        else if (ch == '+') value = 62;
        else if (ch == '/') value = 63;
        else if (ch == '=' || ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else return false;
        bits = (bits << 6) | uint32_t(value);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single letter left over carries 6 bits, too few for a byte.
    if (count == 1) return false;
    // Two letters hold 12 bits, one byte and 4 bits of filling: "TQ==" is 010011 010000, and the
    // shift leaves 01001101, which is 77.
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        // Three letters hold 18 bits: two bytes, then 2 bits of filling to drop.
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return !out.empty();
}

// gzip or zlib data -> bytes, at most `limit` of them.
bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit, std::string& reason) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {  // 32: gzip or zlib header, detected
        reason = "cannot start zlib";
        return false;
    }
    // zlib only reads its input, but declares the pointer non-const by default.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    out.clear();
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // Tested after every chunk, so a small input that expands enormously is stopped at most
        // one chunk past the limit.
        if (out.size() > limit) {
            inflateEnd(&zs);
            reason = "embedded picture is larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        // A full chunk may mean that zlib still holds output, even with no input left. Only spare
        // room in the chunk together with exhausted input shows that the data was cut short.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;  // ran out of input before the end of the stream
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        reason = "embedded picture is not valid gzip data";
        return false;
    }
    return true;
}

// Goes from base64 to bytes, unpacks them if they are compressed, then decodes the picture. The
// first step that fails ends it and leaves its cause in `reason`.
bool decodeEmbedded(const std::string& base64, ImageDecoder& decoder, Image& image, std::string& reason) {
    std::vector<uint8_t> packed;
    if (!base64Decode(base64, packed)) {
        reason = "textureImageData is not base64";
        return false;
    }
    std::vector<uint8_t> png;
    const bool gzip = packed.size() >= 2 && packed[0] == 0x1f && packed[1] == 0x8b;
    // A zlib header has 8 in the low four bits of its first byte, and its two bytes, read as one
    // big-endian number, divide by 31: 78 9c is 30876, or 31 * 996. A PNG starts with 89, whose
    // low four bits are 9, so it is not mistaken for one.
    const bool zlib = packed.size() >= 2 && (packed[0] & 0x0f) == 8 && ((packed[0] << 8) | packed[1]) % 31 == 0;
    if (gzip || zlib) {
        // Limits the unpacked picture file to 16 MiB, not the pixels decoded from it.
        constexpr size_t kMaxEmbeddedBytes = 16u << 20;
        if (!inflateAll(packed, png, kMaxEmbeddedBytes, reason)) return false;
    } else {
        png = std::move(packed);  // a plain PNG
    }
    if (!decoder.decode(png, image, reason)) {
        reason = "embedded picture: " + reason;
        return false;
    }
    return true;
}

// A white dot that fades out towards its rim.
std::unique_ptr<Texture> softDot() {
    constexpr int kSize = 32;
    auto t = std::make_unique<Texture>();
    t->file = "(soft dot)";
    t->width = t->height = kSize;
    t->pixels.width = t->pixels.height = kSize;
    t->pixels.rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Offset of the pixel's middle from the centre, in radii: x = 0 gives -0.96875 and x =
            // 16 gives 0.03125.
            const float dx = (x + 0.5f - kSize * 0.5f) / (kSize * 0.5f), dy = (y + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
            // The corners lie more than one radius out, where the difference is negative; the
            // clamp makes them fully transparent.
            const float fall = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = &t->pixels.rgba[(size_t(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring makes the edge softer: halfway out, fall is 0.5 and alpha is 64 rather than
            // 128.
            p[3] = uint8_t(std::lround(fall * fall * 255.f));
        }
    }
    return t;
}

// Tries the pack's picture, then the embedded one, then the soft dot. It sets either `texture`,
// which the cache owns, or `ownTexture`, which the Config owns, and never both.
void attachTexture(Config& config, const std::string& file, const std::string& embedded) {
    Director& director = Director::instance();
    const Director::Services& services = director.services();
    // A texture name that would leave the pack is refused as a missing picture
    // (one log line), before any file is looked at; the embedded picture, if
    // any, stands in for it.
    const char* fault = config.textureFile.empty() ? nullptr : assetNameFault(config.textureFile);
    // Logged here only when an embedded picture can stand in. Otherwise the name goes on to
    // addImage, which does its own logging.
    if (fault && !embedded.empty()) logMissingAsset(config.textureFile, fault);
    // The fault test comes before exists(), so no path is built from a refused name.
    const bool packHasPicture = !config.textureFile.empty() && !fault && services.files != nullptr &&
                                services.files->exists(director.assetPath(config.textureFile));
    // With nothing embedded, addImage is called even for a picture the pack lacks, and the system
    // then shows the cache's placeholder.
    if (!config.textureFile.empty() && (embedded.empty() || packHasPicture)) {
        config.texture = director.textureCache().addImage(config.textureFile);  // logs a missing picture
        return;
    }
    // Without an image decoder the embedded picture is passed over silently and the soft dot is
    // used.
    if (!embedded.empty() && services.images != nullptr) {
        Image image;
        std::string reason;
        if (decodeEmbedded(embedded, *services.images, image, reason)) {
            auto t = std::make_unique<Texture>();
            t->file = file + " (embedded picture)";
            t->width = image.width;
            t->height = image.height;
            t->pixels = std::move(image);
            config.ownTexture = std::move(t);
            return;
        }
        // Logged under the particle file's name, since the picture is part of that file; control
        // then falls through to the dot.
        logMissingAsset(file, reason + "; drawing soft dots");
    }
    config.ownTexture = softDot();
}

}  // namespace

// ------------------------------------------------------------------ 4. Load --
std::unique_ptr<Config> loadParticleConfig(const std::string& file, std::string& reason) {
    Director& director = Director::instance();
    FileSystem* files = director.services().files;
    if (files == nullptr) {
        reason = "no file system to read it from";
        return nullptr;
    }
    // Tested before assetPath() sees the name, so a refused name never reaches the file system.
    if (const char* fault = assetNameFault(file)) {
        reason = fault;
        return nullptr;
    }
    const auto bytes = files->readFile(director.assetPath(file), reason);
    if (!bytes) return nullptr;
    std::string embedded;
    auto config = parseParticleConfig(*bytes, reason, &embedded);
    // A picture that cannot be used does not fail the load, as attachTexture always finds a
    // substitute; null comes only from the steps above.
    if (config) attachTexture(*config, file, embedded);
    return config;
}

}  // namespace eng::widgets
