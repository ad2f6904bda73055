// Sprite: a picture by file name; its content size is the picture's size.
#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

struct Texture;

class Sprite : public Node {
public:
    static Sprite* create();                          // no picture, size 0
    static Sprite* create(const std::string& file);
    void setTexture(const std::string& file);         // content size follows the picture
    const std::string& file() const { return file_; }
    Texture* texture() const { return texture_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc blendFunc() const { return blend_; }
    // Part of the picture to show, in picture pixels (default: all of it).
    void setTextureRect(Rect r);
    std::string_view className() const override { return "Sprite"; }
    void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) override;
    bool drawsAtOpacityZero() const override;
    ~Sprite() override;

protected:
    bool replacesWhatIsUnder(uint8_t opacity) const;

    std::string file_;
    Texture* texture_ = nullptr;
    BlendFunc blend_;
    Rect rect_;
    bool customRect_ = false;
};

}  // namespace eng
