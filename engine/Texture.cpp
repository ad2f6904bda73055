// Texture cache: pictures by file name, their sizes, and their GPU copies.
//
// With a file system and an image decoder a picture is decoded (its pixels
// are kept only while a renderer may upload them). With a file system but no
// decoder the size is read from the PNG header. Without a file system (pure
// unit tests) a picture has its manifest size. A picture that cannot be read
// or decoded is logged once and stands in as a magenta-and-white checker.
#include "engine/Texture.h"

#include <sstream>

#include "engine/AssetName.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace eng {
namespace {
constexpr int kDefaultSize = 64;
constexpr int kCheckerCell = 8;

Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return img;
}

bool isOpaque(const Image& img) {
    if (img.rgba.empty()) return false;
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return true;
}

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

// Width and height from a PNG's IHDR chunk; false when the bytes are no PNG.
bool pngSize(const std::vector<uint8_t>& b, int& w, int& h) {
    static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[static_cast<size_t>(i)] != kSig[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    const uint32_t pw = be32(b, 16), ph = be32(b, 20);
    if (pw == 0 || ph == 0 || pw > uint32_t(kLargestPictureSide) || ph > uint32_t(kLargestPictureSide)) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}
// Why a picture of w x h cannot stand for one the manifest gives as `known`
// ("" when it can): every box the game lays out or hits against is the
// manifest's size, so a picture of another size is as good as broken.
std::string sizeFault(int w, int h, Size known) {
    if (known.width <= 0 || known.height <= 0) return "";
    if (w == static_cast<int>(known.width) && h == static_cast<int>(known.height)) return "";
    return "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", the pack's manifest gives " +
           std::to_string(static_cast<int>(known.width)) + " x " + std::to_string(static_cast<int>(known.height));
}
}  // namespace

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = find(file)) return t;
    auto tex = std::make_unique<Texture>();
    tex->file = file;
    const Director& director = Director::instance();
    const Director::Services& sv = director.services();
    const Size known = manifestSize(file);
    auto usePlaceholder = [&](const std::string& reason) {
        logMissingAsset(file, reason);
        tex->placeholder = true;
        tex->width = known.width > 0 ? static_cast<int>(known.width) : kDefaultSize;
        tex->height = known.height > 0 ? static_cast<int>(known.height) : kDefaultSize;
    };
    if (const char* fault = assetNameFault(file)) {
        usePlaceholder(fault);  // nothing is opened under a name that may leave the pack
    } else if (!sv.files) {
        tex->width = known.width > 0 ? static_cast<int>(known.width) : kDefaultSize;
        tex->height = known.height > 0 ? static_cast<int>(known.height) : kDefaultSize;
    } else {
        std::string reason;
        auto bytes = sv.files->readFile(director.assetPath(file), reason);
        if (!bytes) {
            usePlaceholder(reason.empty() ? "cannot be read" : reason);
        } else if (sv.images) {
            Image img;
            if (!sv.images->decode(*bytes, img, reason) || img.width <= 0 || img.height <= 0 ||
                img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) {
                usePlaceholder(reason.empty() ? "not a readable picture" : reason);
            } else if (const std::string wrong = sizeFault(img.width, img.height, known); !wrong.empty()) {
                usePlaceholder(wrong);
            } else {
                tex->width = img.width;
                tex->height = img.height;
                if (sv.renderer) tex->pixels = std::move(img);
            }
        } else if (!pngSize(*bytes, tex->width, tex->height)) {
            usePlaceholder("not a PNG picture");
        } else if (const std::string wrong = sizeFault(tex->width, tex->height, known); !wrong.empty()) {
            usePlaceholder(wrong);
        }
    }
    Texture* raw = tex.get();
    textures_[file] = std::move(tex);
    return raw;
}

Texture* TextureCache::addForTest(const std::string& file, int width, int height) {
    auto tex = std::make_unique<Texture>();
    tex->file = file;
    tex->width = width;
    tex->height = height;
    Texture* raw = tex.get();
    auto it = textures_.find(file);
    if (it != textures_.end() && it->second->users > 0) {
        // Sprites show the old one: keep it alive under its own name, resized.
        it->second->width = width;
        it->second->height = height;
        return it->second.get();
    }
    textures_[file] = std::move(tex);
    return raw;
}

TextureId TextureCache::gpuTexture(Texture* t) {
    if (!t) return 0;
    Renderer* r = Director::instance().services().renderer;
    if (!r) return 0;
    if (t->gpu) return t->gpu;
    if (t->pixels.rgba.empty()) {
        const Director& director = Director::instance();
        const Director::Services& sv = director.services();
        std::string reason;
        bool ok = false;
        if (!t->placeholder && sv.files && sv.images) {
            if (auto bytes = sv.files->readFile(director.assetPath(t->file), reason))
                ok = sv.images->decode(*bytes, t->pixels, reason) && t->pixels.width == t->width &&
                     t->pixels.height == t->height;
        }
        if (!ok) t->pixels = checker(t->width, t->height);
    }
    t->opaque = isOpaque(t->pixels);
    t->gpu = r->createTexture(t->pixels);
    t->pixels = Image{};
    return t->gpu;
}

void TextureCache::removeUnusedTextures() {
    Renderer* r = Director::instance().services().renderer;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->users > 0) {
            ++it;
            continue;
        }
        if (r && it->second->gpu) r->destroyTexture(it->second->gpu);
        it = textures_.erase(it);
    }
}

// Textures that sprites still show stay alive (a sprite never holds a freed
// texture); everything else goes. A level empties the cache as it is left and
// is drawn a little longer: what it shows then, and what it loads meanwhile
// (an animation's next frame), goes once the level's scene is gone.
void TextureCache::removeAllTextures() {
    removeUnusedTextures();
    emptiedUnder_ = Director::instance().runningScene();
}

void TextureCache::dropReleased() {
    if (!emptiedUnder_ || emptiedUnder_ == Director::instance().runningScene()) return;
    emptiedUnder_ = nullptr;
    removeUnusedTextures();
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

void TextureCache::forgetGpuCopies() {
    for (auto& [file, t] : textures_) t->gpu = 0;
}

void TextureCache::loadManifest(const std::string& path) {
    FileSystem* fs = Director::instance().services().files;
    if (!fs) return;
    std::string reason;
    auto bytes = fs->readFile(path, reason);
    if (!bytes) {
        logTagged(LogLevel::Warning, "texture", "manifest %s cannot be read (%s)", path.c_str(), reason.c_str());
        return;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int number = 0, bad = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos) {
            ++bad;
            continue;
        }
        const std::string name = line.substr(0, t1);
        char* end = nullptr;
        const std::string ws = line.substr(t1 + 1, t2 - t1 - 1);
        const std::string hs = line.substr(t2 + 1);
        const long w = std::strtol(ws.c_str(), &end, 10);
        const bool wOk = end && *end == '\0' && !ws.empty();
        const long h = std::strtol(hs.c_str(), &end, 10);
        const bool hOk = end && (*end == '\0' || *end == '\t') && !hs.empty();
        if (name.empty() || !wOk || !hOk || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
            ++bad;
            continue;
        }
        manifest_[name] = Size(static_cast<float>(w), static_cast<float>(h));
    }
    if (bad > 0)
        logTagged(LogLevel::Warning, "texture", "manifest %s: %d malformed line(s) skipped", path.c_str(), bad);
}

Size TextureCache::manifestSize(const std::string& file) const {
    auto it = manifest_.find(file);
    return it == manifest_.end() ? Size{} : it->second;
}

}  // namespace eng
