// Textures by file name. A texture always knows its size (pure-logic runs need
// nothing else); the GPU copy exists only when a renderer is present. A picture
// that is missing or broken is logged once and replaced by a magenta-and-white
// checker of the size the pack's manifest gives (else 64 x 64).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/Types.h"

namespace eng {

struct Texture {
    std::string file;
    int width = 0;
    int height = 0;
    bool placeholder = false;
    bool opaque = false;  // every pixel at alpha 255 (known once uploaded)
    TextureId gpu = 0;  // 0 until uploaded
    Image pixels;       // kept until uploaded (dropped after upload)
    int users = 0;      // sprites and particle systems showing it (removeUnusedTextures)
};

class TextureCache {
public:
    Texture* addImage(const std::string& file);   // never null
    Texture* find(const std::string& file) const;
    // Empties the cache: pictures nothing shows go now; those the running
    // scene still shows stay (a sprite never holds a freed texture) until that
    // scene is gone, and then everything nothing shows goes (dropReleased).
    void removeAllTextures();
    void removeUnusedTextures();
    void dropReleased();  // the director, at the end of every frame
    std::vector<std::string> names() const;  // the pictures held now, sorted
    // name<TAB>width<TAB>height lines of the pack's manifest.txt, for placeholder sizes.
    void loadManifest(const std::string& path);
    Size manifestSize(const std::string& file) const;   // {0,0} when unknown
    TextureId gpuTexture(Texture* t);                    // uploads on first use
    // A picture of a given size with no file behind it (pure-logic tests).
    Texture* addForTest(const std::string& file, int width, int height);
    // The renderer went away or changed: GPU copies are re-made on next use.
    void forgetGpuCopies();
private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::map<std::string, Size> manifest_;
    const void* emptiedUnder_ = nullptr;  // the scene running when the cache was emptied
};

}  // namespace eng
