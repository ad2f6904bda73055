// Particle files as the game reads them: the .plist parsed, the picture it
// names looked up in the pack (an in-memory one holding one picture), or the
// picture it embeds (base64 of gzip of a PNG) unpacked and decoded.
#include <png.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsParticleConfig.h"
#include "platform/common/PngDecoder.h"

namespace {

class OneFilePack final : public eng::FileSystem {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        auto it = files.find(path);
        if (it == files.end()) {
            reason = "no such file";
            return std::nullopt;
        }
        return it->second;
    }
    bool writeFileAtomic(const std::string&, const std::vector<uint8_t>&, std::string& reason) override {
        reason = "read-only";
        return false;
    }
    std::string moveAside(const std::string& path) override { return path; }
    bool exists(const std::string& path) override { return files.count(path) > 0; }
};

OneFilePack pack;
tidy::common::PngDecoder pictures;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::Director::Services services;
    services.files = &pack;
    services.images = &pictures;
    services.assetRoot = "pack";
    eng::Director::instance().setServices(services);
    // A 1 x 1 picture the particle file may name.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    png_alloc_size_t bytes = 0;
    png_image_write_get_memory_size(image, bytes, 0, pixel, 0, nullptr);
    std::vector<uint8_t>& png = pack.files["pack/sparkle.png"];
    png.resize(bytes);
    png_image_write_to_memory(&image, png.data(), &bytes, 0, pixel, 0, nullptr);
    png.resize(bytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pack.files["pack/fuzz.plist"] = std::vector<uint8_t>(data, data + size);
    std::string reason;
    auto config = eng::widgets::loadParticleConfig("fuzz.plist", reason);
    if (config) {
        const eng::Texture* t = config->texture ? config->texture : config->ownTexture.get();
        if (t && !t->pixels.rgba.empty() &&
            t->pixels.rgba.size() != size_t(t->pixels.width) * size_t(t->pixels.height) * 4)
            __builtin_trap();  // a picture whose pixels do not match its size
    }
    config.reset();
    eng::Director::instance().textureCache().removeUnusedTextures();
    return 0;
}
