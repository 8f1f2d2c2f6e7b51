#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/world.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/image_file.h"
#include "platform/render/sprite.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_atlas.h"

namespace tamsolo {
namespace {

// Two worlds at once, each with a renderer of its own: texts, atlas pages, the texture budget and the
// sound device of one are not those of the other, and a world that goes takes its own with it while
// the renderer that made its textures still lives.
TEST(WorldsTest, TwoWorldsKeepTheirOwnTextsPicturesAndSound) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tamsolo-worlds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    PixelBuffer backdrop(300, 300);  // opaque and over 256 pixels: a texture of its own, budgeted
    backdrop.Fill(Color::Green());
    ASSERT_TRUE(SaveImageFile(backdrop, folder / "back.png", ImageFormat::Png));
    auto picture = Sprite::LoadFile(folder / "back.png", "back");

    auto rendererA = HeadlessRenderer::Create(64, 64), rendererB = HeadlessRenderer::Create(64, 64);
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    TextLayout layout;
    layout.fontSize = 20;

    World::SetCurrent(*a);
    Renderer::SetCurrent(rendererA.get());
    NullAudioDevice soundA;
    AudioDevice::SetCurrent(&soundA);
    Sprite::SetTextureBudget(1234);
    std::weak_ptr<Texture> textA = TextCache::Shared().Get("Hello", layout).texture;
    ASSERT_FALSE(textA.expired());
    ASSERT_NE(picture->GetTexture(), nullptr);
    EXPECT_GT(Sprite::HeldTextureBytes(), 0u);
    TextCache* cacheA = &TextCache::Shared();
    TextureAtlas* atlasA = &TextureAtlas::Shared();
    EXPECT_EQ(atlasA->pageCount(), 1);

    World::SetCurrent(*b);
    Renderer::SetCurrent(rendererB.get());
    EXPECT_NE(&TextCache::Shared(), cacheA);
    EXPECT_EQ(TextCache::Shared().size(), 0u);
    EXPECT_NE(&TextureAtlas::Shared(), atlasA);
    EXPECT_EQ(TextureAtlas::Shared().pageCount(), 0);
    EXPECT_EQ(Sprite::TextureBudget(), size_t{48} << 20);
    EXPECT_EQ(Sprite::HeldTextureBytes(), 0u);
    EXPECT_NE(&AudioDevice::Current(), &soundA);
    AudioSourceId inB = AudioDevice::Current().CreateSource("b");
    EXPECT_FALSE(soundA.IsValid(inB));
    TextCache::Shared().Get("Hello", layout);
    EXPECT_EQ(cacheA->rasterizations(), 1u) << "b's text was laid out in a's cache";

    World::SetCurrent(*a);
    EXPECT_EQ(&TextCache::Shared(), cacheA);
    EXPECT_EQ(&AudioDevice::Current(), &soundA);
    EXPECT_EQ(Sprite::TextureBudget(), 1234u);

    // a goes first, while both renderers live: its texts and its budget's textures go with it.
    a.reset();
    World::SetCurrent(*b);
    EXPECT_TRUE(textA.expired()) << "a's text outlived its world";
    EXPECT_EQ(picture->texture, nullptr) << "a's budgeted picture outlived its world";
    EXPECT_EQ(TextCache::Shared().size(), 1u) << "b lost its own text with a";
    picture.reset();
    b.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tamsolo
