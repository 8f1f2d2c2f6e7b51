#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_host.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/color_near.h"

namespace tamsolo::test {

inline PixelBuffer Solid(int w, int h, const Color& c) {
    PixelBuffer p(w, h);
    p.Fill(c);
    return p;
}

/// A 400×200 headless screen with an orthographic camera at (0, 0, -10) of size 5: one world unit is
/// 20 pixels and the world origin is at pixel (200, 100) from the top left.
class RenderTest : public ::testing::Test {
protected:
    static constexpr Color kBackground = {0, 0, 1, 1};

    void SetUp() override {
        std::filesystem::create_directories(Folder());
        RenderTestHost::Options options;
        options.width = 400;
        options.height = 200;
        options.engine.assetRoot = Folder();
        host = std::make_unique<RenderTestHost>(options);
        GameObject* cam = world().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(kBackground);
    }
    void TearDown() override {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }

    World& world() { return host->world(); }

    /// A folder of its own for files a test writes (the asset root of the host).
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("tamsolo-render-test-" + std::to_string(getpid()));
    }

    /// A world object with a sprite of `pixels` (20 pixels per unit) at `position`.
    SpriteRenderer* AddSprite(const std::string& name, const PixelBuffer& pixels, glm::vec3 position,
                              GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->transform()->SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::FromPixels(pixels, 20));
        return r;
    }

    std::unique_ptr<RenderTestHost> host;
    Camera* camera = nullptr;
};

}  // namespace tamsolo::test
