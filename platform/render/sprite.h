#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/type_info.h"
#include "platform/render/alpha_mask.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace tamsolo {

class DecodeJob;
class Renderer;
class Sprite;

/// The own textures of a world's file pictures, and how many bytes of them may stay undrawn (see
/// Sprite::SetTextureBudget). A service of its world: it lets go of the textures it counts as it goes,
/// after the world's objects and while the renderer that made them still lives.
class SpriteTextureBudget {
public:
    SpriteTextureBudget() = default;
    ~SpriteTextureBudget();
    SpriteTextureBudget(const SpriteTextureBudget&) = delete;
    SpriteTextureBudget& operator=(const SpriteTextureBudget&) = delete;

    static constexpr size_t kDefaultLimit = 48u << 20;
    static constexpr size_t kDefaultWarmLimit = 4u << 20;

    size_t limit() const { return limit_; }
    void SetLimit(size_t bytes) { limit_ = bytes; }
    /// The bytes of the textures counted now.
    size_t HeldBytes() const;
    /// Lets go of what is over the limit, the longest unused first, never what this frame drew; then
    /// starts the next frame. The render system calls it after each frame it draws.
    void Trim();

    /// How many bytes of pictures, packed or not, may stay undrawn after LetGoUndrawn.
    size_t warmLimit() const { return warmLimit_; }
    void SetWarmLimit(size_t bytes) { warmLimit_ = bytes; }
    /// When a screen has closed or hidden: lets go of the textures of file pictures that the last frame
    /// did not draw, packed ones too, keeping the most recently drawn within the warm limit. They are
    /// decoded again when next shown. Returns how many were let go.
    size_t LetGoUndrawn();

    /// The budget of the current world; nullptr when there is none.
    static SpriteTextureBudget* Current();

private:
    friend class Sprite;
    void Hold(Sprite& sprite);
    void Release(Sprite& sprite);

    size_t limit_ = kDefaultLimit;
    size_t warmLimit_ = kDefaultWarmLimit;
    uint64_t frame_ = 1;            // counts the frames drawn
    std::vector<Sprite*> holders_;  // file pictures holding a texture, own or packed
};

/// A picture to draw: a texture, the rectangle of it that the picture covers, its pixels per world unit
/// and pivot. Loaded by resource path from PNG (a missing or broken file gives a magenta placeholder).
/// The texture is made on first use through Renderer::Current(), and again when that renderer is replaced
/// (tests make one per case), from the file or the pixels the sprite remembers. A small picture is packed
/// into a page of the world's TextureAtlas::Shared(); its texture is still the picture's own size, so rect
/// and uvRect read the same either way.
class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    RectInt rect;                  ///< in texture pixels
    float pixelsPerUnit = 100;     ///< world sprites: rect pixels per world unit
    glm::vec2 pivot{0.5f, 0.5f};   ///< 0..1 inside rect, from the bottom left
    glm::vec4 border{0, 0, 0, 0};  ///< left, bottom, right, top in pixels, for sliced drawing
    bool placeholder = false;      ///< true when it stands in for a picture that could not be loaded

    /// The rect's size in pixels (what SetNativeSize gives a UI image).
    glm::vec2 nativeSize() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }

    /// The texture to draw with, made now if needed; nullptr when there is no renderer.
    const Texture* GetTexture();
    /// Texture coordinates (0..1, origin top left) of the rect's top left and bottom right corners.
    glm::vec4 uvRect() const;
    /// Whether the picture is solid (alpha at least half) at pixel x, y of its rect (origin top left);
    /// false outside the rect. Read from a bit mask made when the picture is decoded.
    bool SolidAt(int x, int y) const;
    /// Whether its pixels have been read (a file picture is decoded when first drawn, hit or prepared).
    bool decoded() const { return !maskPending_; }
    /// The mask behind SolidAt; nullptr for a picture solid everywhere.
    const AlphaMask* solidMask() const;

    /// The sprite at a resource path; a missing or broken picture gives the placeholder (one error line
    /// naming it, and the placeholder is cached under that path so it is not reported again).
    static std::shared_ptr<Sprite> Load(std::string_view path);
    /// A sprite of a whole picture held in memory (downloaded pictures, generated ones).
    static std::shared_ptr<Sprite> FromPixels(PixelBuffer pixels, float pixelsPerUnit = 100,
                                              glm::vec2 pivot = {0.5f, 0.5f});
    /// Loads a PNG (and "<name>.meta.json" beside "<name>.png" when present: pixelsPerUnit, pivot, border).
    /// Only its header is read here; the pixels are decoded when the picture is first drawn or hit tested,
    /// straight into the atlas page or texture they go to. A picture whose header cannot be read logs one
    /// error line naming it and gives the placeholder; one that fails to decode later does the same then.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file,
                                            const std::string& resourcePath);
    /// A visible magenta box that stands in for a missing picture (placeholder = true).
    static std::shared_ptr<Sprite> Placeholder();

    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    /// Pictures from files keep their own textures only while they are drawn: once those not drawn in the
    /// last frame add up to more than the current world's budget, the longest unused go, and are decoded
    /// again when next drawn. Pictures packed in atlas pages are not counted. Default 48 MiB.
    static void SetTextureBudget(size_t bytes);
    static size_t TextureBudget();
    /// While `into` is set, each picture that an object of a template or scene names (not a data asset's)
    /// is added to it as it loads in the current world, so that what a scene shows can be decoded before it
    /// is switched to.
    static void RecordNamed(std::vector<std::shared_ptr<Sprite>>* into);
    /// Decodes a file picture now, into its texture when a renderer is current; nothing when done already.
    void Prepare();
    /// Starts decoding a file picture on a worker, so that its first draw only makes the texture: the
    /// pictures a frame shows for the first time are decoded side by side. Nothing when its texture is
    /// there, without a renderer, or for a picture that has no file.
    void RequestDecode();

    /// The bytes of the own textures of file pictures the current world's budget counts.
    static size_t HeldTextureBytes();

private:
    friend class SpriteTextureBudget;
    void NoteUse(bool drawn);
    /// Decodes the file: the mask when not built yet, and the texture when `renderer` is given. On failure
    /// one error line, and the sprite becomes the placeholder.
    bool DecodeFile(Renderer* renderer);

    uint64_t lastUse_ = 0;                             // the drawn frame that last asked for the texture
    SpriteTextureBudget* budget_ = nullptr;            // the budget that counts its texture
    std::filesystem::path sourceFile_;                 // decoded again when the texture must be remade
    std::shared_ptr<const PixelBuffer> sourcePixels_;  // for sprites that have no file
    std::shared_ptr<const AlphaMask> mask_;
    std::shared_ptr<DecodeJob> decoding_;  // a decode begun by RequestDecode, taken by DecodeFile
    bool maskPending_ = false;             // a file picture not decoded yet
};

/// Sprite fields of templates: a missing picture loads as the placeholder, so the screen still shows it.
template <>
struct Codec<std::shared_ptr<Sprite>> {
    static void Load(const Json& j, std::shared_ptr<Sprite>& v, LoadContext& ctx);
    static void Copy(const std::shared_ptr<Sprite>& from, std::shared_ptr<Sprite>& to, const CloneContext&) {
        to = from;
    }
    static Json Save(const std::shared_ptr<Sprite>& v);
};

}  // namespace tamsolo
