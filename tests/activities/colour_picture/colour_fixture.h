#pragma once

#include <optional>

#include "activities/colour_picture/color_picture_activity.h"
#include "activities/colour_picture/hold_to_confirm.h"
#include "core/levels.h"
#include "platform/render/image_file.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/activities/activity_steps.h"
#include "tests/support/color_near.h"

namespace tamsolo::test {

/// A colouring page as its page file gives it, with the region pictures decoded, to find points to tap.
/// A region's picture is cut to its own pixels and lies at its offset on the page.
struct Page {
    glm::ivec2 size{0, 0};
    std::vector<std::string> sprites;
    std::vector<PixelBuffer> regions;
    std::vector<glm::ivec2> offsets;

    static Page Load(const std::string& pagePath) {
        std::ifstream in(std::filesystem::path(TAMSOLO_ASSET_DIR) / (pagePath + ".json"));
        const Json j = Json::parse(in);
        Page p;
        p.size = {j["size"][0].get<int>(), j["size"][1].get<int>()};
        for (const auto& r : j["regions"]) {
            p.sprites.push_back(r["sprite"].get<std::string>());
            p.regions.push_back(
                *DecodeImageFile(std::filesystem::path(TAMSOLO_ASSET_DIR) / (p.sprites.back() + ".png")));
            p.offsets.push_back(r.contains("offset")
                                    ? glm::ivec2(r["offset"][0].get<int>(), r["offset"][1].get<int>())
                                    : glm::ivec2(0, 0));
        }
        return p;
    }

    bool Solid(size_t region, int x, int y) const {
        const PixelBuffer& r = regions[region];
        x -= offsets[region].x, y -= offsets[region].y;
        return x >= 0 && y >= 0 && x < r.width && y < r.height && r.At(x, y).a >= 0.5f;
    }
    /// The region a tap at page pixel x, y belongs to: the last one drawn that is solid there.
    int Top(int x, int y) const {
        for (int k = static_cast<int>(regions.size()) - 1; k >= 0; --k)
            if (Solid(static_cast<size_t>(k), x, y)) return k;
        return -1;
    }
    /// A pixel well inside region k (its 9x9 neighbourhood is k on top), if there is one.
    std::optional<glm::ivec2> Inside(int k) const {
        for (int y = 4; y < size.y - 4; y += 3)
            for (int x = 4; x < size.x - 4; x += 3) {
                bool all = true;
                for (int dy = -4; dy <= 4 && all; dy += 2)
                    for (int dx = -4; dx <= 4 && all; dx += 2)
                        all = Top(x + dx, y + dy) == k;
                if (all) return glm::ivec2(x, y);
            }
        return std::nullopt;
    }
    /// A pixel inside region k's box of solid pixels where no region at all is solid (its 9x9
    /// neighbourhood too): a tap there must paint nothing.
    std::optional<glm::ivec2> EmptyInBox(int k) const {
        const PixelBuffer& r = regions[static_cast<size_t>(k)];
        int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (r.At(x, y).a >= 0.5f) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        const glm::ivec2 at = offsets[static_cast<size_t>(k)];
        x0 += at.x, x1 += at.x, y0 += at.y, y1 += at.y;
        for (int y = y0 + 4; y <= y1 - 4; y += 2)
            for (int x = x0 + 4; x <= x1 - 4; x += 2) {
                bool empty = true;
                for (int dy = -4; dy <= 4 && empty; dy += 2)
                    for (int dx = -4; dx <= 4 && empty; dx += 2)
                        empty = Top(x + dx, y + dy) < 0;
                if (empty) return glm::ivec2(x, y);
            }
        return std::nullopt;
    }
};

class ColourTest : public UncoveredActivityTest {
protected:
    explicit ColourTest(glm::ivec2 screen = {1920, 1080}) : UncoveredActivityTest(screen) {}
    /// Opens a page at `level`; the every-region form unless asked.
    ColorPictureActivity* Open(const std::string& path, int level = 2) {
        Levels::Hold(ColorPictureActivity::kKind, level);
        GameObject* o = StartUncovered(ctx, path);
        ColorPictureActivity* a = o ? o->GetComponent<ColorPictureActivity>() : nullptr;
        if (a) UiSystem::ForceUpdateCanvases();
        return a;
    }
    Image* Region(ColorPictureActivity* a, int k) {
        return a->regionsParent->GetChild(k)->GetComponent<Image>();
    }
    std::string Root(ColorPictureActivity* a) { return a->gameObject()->name; }
    Image* Swatch(ColorPictureActivity* a, int k) {
        return a->gameObject()->Find("Palette")->transform()->GetChild(k)->GetComponent<Image>();
    }
    void PickSwatch(ColorPictureActivity* a, int k) {
        ctx.Click(Root(a) + "/Palette/" + Swatch(a, k)->gameObject()->name);
    }
    /// The screen point (pixels from the bottom left) of the middle of a page pixel.
    glm::vec2 PagePoint(ColorPictureActivity* a, glm::ivec2 pixel) {
        auto* picture = static_cast<RectTransform*>(a->gameObject()->Find("Picture")->transform());
        const Rect r = picture->rect();
        const glm::vec3 pivot = picture->position();
        // Canvas units per page pixel (the page may be drawn smaller than its pictures), then screen pixels;
        // the outline is a picture of the whole page.
        const Image* outline = a->gameObject()->Find("Picture/Outline")->GetComponent<Image>();
        const float shown = r.width / static_cast<float>(outline->sprite()->rect.w);
        const float scale = Canvas::ReferenceScale(Screen::size());
        return glm::vec2(pivot.x + (r.x + (static_cast<float>(pixel.x) + 0.5f) * shown) * scale,
                         pivot.y + (r.yMax() - (static_cast<float>(pixel.y) + 0.5f) * shown) * scale);
    }
    void TapScreen(glm::vec2 screenPoint) {
        ctx.host().input().Tap(screenPoint);
        ctx.host().RunInput();
    }
    int PaintedRegions(ColorPictureActivity* a) {
        int n = 0;
        for (int k = 0; k < a->regionsParent->childCount(); ++k)
            n += !ColorNear(Region(a, k)->color(), Color::White(), 0.001f);
        return n;
    }
    std::filesystem::path Capture() { return ctx.dir() / ColorPictureActivity::kCaptureFileName; }
};

}  // namespace tamsolo::test
