/*
 * Fills a picture with one colour, converting the channels to bytes once and repeating those four
 * bytes over the array.
 */
#include "platform/render/pixel_buffer.h"

#include <cmath>

namespace tamsolo {

namespace {
uint8_t ToByte(float v) {
    float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Rounds to nearest: 0.5 gives 127.5 and so 128, where a bare cast would cut it to 127.
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

void PixelBuffer::Fill(const Color& c) {
    const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = bytes[0];
        rgba[i + 1] = bytes[1];
        rgba[i + 2] = bytes[2];
        rgba[i + 3] = bytes[3];
    }
}

}  // namespace tamsolo
