#include <cstdlib>

#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// The widget gallery from the app's assets on a 1920×1080 headless screen; points are design pixels from
// the top left, where the gallery's elements are placed.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<UiTestHost>();
        ASSERT_TRUE(host->LoadScene("Gallery")) << "the gallery scene must load without errors";
        host->Step(2);
        if (const char* shot = std::getenv("TAMSOLO_GALLERY_SHOT")) host->render().SaveScreenshot(shot);
    }
    Color At(float x, float y) { return host->DesignPixel({x, y}); }
    std::unique_ptr<UiTestHost> host;
};

const Color kBackground = Color::FromBytes(0x20, 0x30, 0x4A);

TEST_F(GalleryTest, LoadsWithoutErrorLines) {
    EXPECT_FALSE(host->log().Contains("rror")) << "no error line while loading and drawing the gallery";
}

TEST_F(GalleryTest, PressedButtonShowsItsPressedTintUnderTheFinger) {
    // "Play": 260×120 at (60, 140); its sliced frame's pale centre under the finger.
    const glm::vec2 centre{190, 200};
    const Color pale = Color::FromBytes(0xDD, 0xE8, 0xFF);
    EXPECT_TRUE(ColorNear(At(centre.x, centre.y - 40), pale));
    host->TouchDown(centre);
    EXPECT_TRUE(ColorNear(At(centre.x, centre.y - 40), pale * Color::FromBytes(0xFF, 0x80, 0x80)));
    host->TouchUp(centre);
    EXPECT_TRUE(ColorNear(At(centre.x, centre.y - 40), pale));
    // The disabled one is drawn dimmed.
    EXPECT_FALSE(ColorNear(At(60 + 2 * 290 + 130, 160), pale));
}

TEST_F(GalleryTest, FillKindsCoverOnlyTheirShare) {
    // Row at y 300..500, cells 160×160 centred in it (y 320..480) after a 220-wide simple image.
    const float top = 320, x0 = 60 + 220 + 30 + 160 + 30;  // FillHorizontal's left edge
    const Color green = Color::FromBytes(0x66, 0xDD, 0x66), pink = Color::FromBytes(0xDD, 0x66, 0xDD),
                blue = Color::FromBytes(0x66, 0xCC, 0xFF);
    EXPECT_TRUE(ColorNear(At(x0 + 160 * 0.5f, top + 80), green));
    EXPECT_TRUE(ColorNear(At(x0 + 160 * 0.7f, top + 80), kBackground)) << "horizontal fill stops at 60%";
    const float x1 = x0 + 190, x2 = x1 + 190;
    EXPECT_TRUE(ColorNear(At(x1 + 80, top + 160 * 0.8f), pink));
    EXPECT_TRUE(ColorNear(At(x1 + 80, top + 160 * 0.5f), kBackground))
        << "vertical fill stops at 40% from the bottom";
    // Three quarters clockwise from the bottom leave the lower right quarter empty.
    EXPECT_TRUE(ColorNear(At(x2 + 40, top + 40), blue));
    EXPECT_TRUE(ColorNear(At(x2 + 40, top + 120), blue));
    EXPECT_TRUE(ColorNear(At(x2 + 120, top + 40), blue));
    EXPECT_TRUE(ColorNear(At(x2 + 120, top + 120), kBackground));
    // Sliced keeps its 16-pixel border: dark at 8 pixels in, pale in the middle.
    const float xs = 60 + 220 + 30;
    EXPECT_TRUE(ColorNear(At(xs + 8, top + 80), Color::FromBytes(0x22, 0x55, 0xAA)));
    EXPECT_TRUE(ColorNear(At(xs + 80, top + 80), Color::FromBytes(0xDD, 0xE8, 0xFF)));
    // Simple with preserveAspect: the square badge is 160 wide centred in 220, so 20 in from the left is
    // empty.
    EXPECT_TRUE(ColorNear(At(60 + 20, top + 80), kBackground));
    EXPECT_TRUE(ColorNear(At(60 + 110, top + 80), Color::FromBytes(0xFF, 0xCC, 0x00)));
}

TEST_F(GalleryTest, MaskedChildIsCutAtTheMaskEdge) {
    // MaskBox 240×200 at (1100, 800); its red child is 480 wide, centred.
    EXPECT_TRUE(ColorNear(At(1100 + 20, 900), Color::FromBytes(0xFF, 0x33, 0x33)));
    EXPECT_TRUE(ColorNear(At(1100 - 20, 900), kBackground)) << "left of the mask";
    EXPECT_TRUE(ColorNear(At(1100 + 260, 900), kBackground)) << "right of the mask";
    EXPECT_TRUE(ColorNear(At(1100 + 20, 820), Color::FromBytes(0x55, 0x66, 0x77)));
}

TEST_F(GalleryTest, TextAndWorldSpritesAreDrawn) {
    int bright = 0;
    for (int x = 700; x < 1220; x += 2) {
        for (int y = 25; y < 100; y += 2)
            bright += At(static_cast<float>(x), static_cast<float>(y)).r > 0.8f ? 1 : 0;
    }
    EXPECT_GT(bright, 100) << "the title's white letters";
    // Badges: the camera shows 10 units over 1080 pixels, so (-7.5, -4) is at (150, 972).
    EXPECT_TRUE(ColorNear(At(150, 972), Color::FromBytes(0xFF, 0xCC, 0x00)));
    EXPECT_TRUE(
        ColorNear(At(1770, 972), Color::FromBytes(0xFF, 0xCC, 0x00) * Color::FromBytes(0x88, 0xFF, 0x88)));
}

TEST_F(GalleryTest, SliderFollowsADragOfItsHandle) {
    auto* slider = host->Find("GalleryCanvas/Slider")->GetComponent<Slider>();
    // Track: 540 wide from x 1130; value 20 of 100 puts the handle at 1130 + 108.
    const float handleX = 1130 + 540 * 0.2f;
    EXPECT_TRUE(ColorNear(At(handleX, 580), Color::White()));
    host->Drag({{handleX, 580}, {1130 + 540 * 0.75f, 580}}, 0.3f);
    EXPECT_NEAR(slider->value(), 75, 0.01f);
    EXPECT_TRUE(ColorNear(At(1130 + 540 * 0.75f, 580), Color::White()));
    EXPECT_TRUE(ColorNear(At(handleX, 580), Color::FromBytes(0x55, 0xAA, 0x55)))
        << "the fill now runs past it";
}

TEST_F(GalleryTest, ScrollViewDragsItsCellsAndInputFieldTakesText) {
    GameObject* content = host->Find("GalleryCanvas/Scroll/Content");
    auto* rt = dynamic_cast<RectTransform*>(content->transform());
    EXPECT_NEAR(rt->size().x, 10 + 8 * 140 + 7 * 10 + 10, 0.01f);
    host->Drag({{900, 700}, {500, 700}}, 0.3f);
    host->Step(120);
    EXPECT_NEAR(rt->anchoredPosition().x, -(rt->size().x - 1000), 0.01f)
        << "dragged to its right end and held there";

    ASSERT_TRUE(host->Click("GalleryCanvas/Field"));
    host->TypeText("Hello");
    auto* field = host->Find("GalleryCanvas/Field")->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "Hello");
    int dark = 0;
    for (int x = 1120; x < 1400; x += 2)
        dark += At(static_cast<float>(x), 705).r < 0.3f ? 1 : 0;
    EXPECT_GT(dark, 5) << "the typed letters are drawn";
}

}  // namespace
}  // namespace tamsolo::test
