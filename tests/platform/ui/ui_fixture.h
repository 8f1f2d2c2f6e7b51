#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_test_host.h"
#include "tests/support/color_near.h"

namespace tamsolo::test {

inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) > tolerance || std::abs(actual.y - expected.y) > tolerance)
        return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ") want ("
                                             << expected.x << ", " << expected.y << ")";
    return ::testing::AssertionSuccess();
}

/// A UI host on a 1920×1080 headless screen (one canvas unit is one pixel) over the test assets, with a
/// root canvas "Canvas" ready. Boxes are placed from the canvas centre, y up.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Start({1920, 1080}); }
    void TearDown() override { host.reset(); }

    void Start(glm::ivec2 screen) {
        host.reset();
        UiTestHost::Options options;
        options.width = screen.x;
        options.height = screen.y;
        options.engine.assetRoot = TAMSOLO_SOURCE_DIR "/tests/platform/ui/assets";
        host = std::make_unique<UiTestHost>(options);
        canvas = MakeCanvas("Canvas");
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = host->world().CreateObject(name);
        o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return o;
    }

    /// A child with fixed anchors at the parent's centre (or `anchor`), pivot in the middle.
    static GameObject* Place(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                             glm::vec2 anchor = {0.5f, 0.5f}) {
        GameObject* o = World::Current().CreateObject(name, parent);
        RectTransform* rt = RectTransform::Ensure(*o);
        rt->SetPlacement(anchor, anchor, position, size);
        return o;
    }

    static Image* Box(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                      const Color& color = Color::White()) {
        Image* image = Place(parent, name, position, size)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    /// A masked 600×200 view "View" at `position` scrolling sideways over an 1800-wide strip "Content"
    /// whose left end starts at the view's left.
    static ScrollRect* SidewaysView(GameObject* parent, glm::vec2 position) {
        GameObject* view = Place(parent, "View", position, {600, 200});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject* strip = Place(view, "Content", {0, 0}, {1800, 200}, {0, 0.5f});
        RT(strip)->SetPivot({0, 0.5f});
        scroll->content = RT(strip);
        return scroll;
    }

    static RectTransform* RT(GameObject* o) { return dynamic_cast<RectTransform*>(o->transform()); }
    /// A design point (1920×1080 from the top left) for a canvas point (from the centre, y up).
    static glm::vec2 Design(glm::vec2 canvasPoint) { return {960 + canvasPoint.x, 540 - canvasPoint.y}; }

    std::unique_ptr<UiTestHost> host;
    GameObject* canvas = nullptr;
};

}  // namespace tamsolo::test
