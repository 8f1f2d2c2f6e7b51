#pragma once

#include <cstdint>
#include <memory>

namespace tamsolo {

/// A picture in the renderer's memory. Made by a Renderer; shared by sprites and text images.
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    /// False once the renderer that made it is gone; a sprite then makes its texture again.
    virtual bool valid() const { return true; }

protected:
    Texture(int w, int h) : width_(w), height_(h) {}

private:
    int width_;
    int height_;
};

/// A rectangle in pixels: x, y from the top left, width, height.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace tamsolo
