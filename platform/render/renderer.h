#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace tamsolo {

/// Draws a frame's DrawList. Colours are straight alpha and blended over what is below; a textured
/// command is modulated by its vertex colours (white text tinted by its colour, sprites by their tint).
class Renderer {
public:
    virtual ~Renderer();

    /// A texture from RGBA bytes (straight alpha, rows from the top, `pitch` bytes per row); with `rgba`
    /// null, a transparent one to fill with UpdateTexture.
    virtual std::shared_ptr<Texture> CreateTexture(int w, int h, const uint8_t* rgba, int pitch) = 0;
    /// Replaces the pixels of `rect` (inside the texture) with RGBA bytes laid out as for CreateTexture.
    /// False when the texture is not this renderer's or the rectangle is outside it.
    virtual bool UpdateTexture(Texture& texture, const RectInt& rect, const uint8_t* rgba, int pitch) = 0;
    std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels) {
        return CreateTexture(pixels.width, pixels.height, pixels.rgba.data(), pixels.width * 4);
    }
    /// The size of what is drawn into, in pixels.
    virtual glm::ivec2 OutputSize() const = 0;

    /// Clears to `clear`, draws every command in order (no present).
    virtual void Draw(const DrawList& list, const Color& clear) = 0;
    /// Shows what Draw drew.
    virtual void Present() = 0;
    /// Draw, then Present.
    void Render(const DrawList& list, const Color& clear) {
        Draw(list, clear);
        Present();
    }
    /// True when what was drawn stays in place from one frame to the next, so a frame may redraw only
    /// what changed (DrawDamaged).
    virtual bool KeepsDrawn() const { return false; }
    /// Redraws, only inside the `damage` rectangles (window pixels), what Draw would draw there; the
    /// rest keeps the last frame. Where the frame is not kept, the whole of it.
    virtual void DrawDamaged(const DrawList& list, const Color& clear, std::span<const RectInt> /*damage*/) {
        Draw(list, clear);
    }
    /// Shows what DrawDamaged drew: only the damaged rectangles where the backend can.
    virtual void PresentDamaged(std::span<const RectInt> /*damage*/) { Present(); }
    /// The pixels drawn by the last Draw. On a window read it before Present (after it the frame is gone);
    /// see KeepsFrame.
    virtual PixelBuffer ReadPixels() = 0;
    /// True when ReadPixels still gives the last frame after Present (an off-screen renderer).
    virtual bool KeepsFrame() const = 0;
    /// The backend's own name ("software", "opengl", ...), for the log.
    virtual std::string Name() const = 0;

    /// Frames drawn so far (Draw calls), for tests and the frame-skip check.
    uint64_t drawCount() const { return drawCount_; }

    /// The renderer textures are made with; nullptr when there is none (engine-only tests).
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

protected:
    uint64_t drawCount_ = 0;
};

}  // namespace tamsolo
