/*
 * Follows a sprite from its picture file to its pixels on the screen. Most tests build sprites in
 * memory through the fixture, step the host and sample pixels just inside and outside the place
 * worked out by hand, covering tint, transform, flip, sorting, visibility, several cameras and
 * clipping. The later ones write picture files into the fixture's folder, which is also the host's
 * asset root, and load them back, including broken ones. They also check that a sprite outlives
 * the renderer it was first drawn with.
 */
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/resources.h"
#include "platform/render/image_file.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

TEST_F(RenderTest, SpriteCoversItsPlaceTintedAndBlended) {
    // 40×40 pixels at 20 per unit: 2×2 units, centred on (2, 1) → pixels x 220..260, y 60..100 from the top.
    SpriteRenderer* r = AddSprite("S", Solid(40, 40, Color::White()), {2, 1, 0});
    r->SetColor({1, 0, 0, 0.5f});
    host->Step();

    EXPECT_TRUE(ColorNear(host->Pixel(240, 80), {0.5f, 0, 0.5f, 1}));  // half red over blue
    EXPECT_TRUE(ColorNear(host->Pixel(221, 61), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(ColorNear(host->Pixel(258, 98), {0.5f, 0, 0.5f, 1}));
    // Each of the first four points is about 3 pixels beyond one side of the square, which leaves
    // room for rounding at the edges.
    for (auto [x, y] : {std::pair{217, 80}, {263, 80}, {240, 57}, {240, 103}, {200, 100}})
        EXPECT_TRUE(ColorNear(host->Pixel(x, y), kBackground)) << x << "," << y;
}

TEST_F(RenderTest, RotationAndScaleComeFromTheTransform) {
    // A 40×20 sprite (2×1 units), doubled and turned a quarter: 2 units (40 px) wide, 4 (80 px) tall.
    SpriteRenderer* r = AddSprite("S", Solid(40, 20, Color::Green()), {0, 0, 0});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    r->transform()->SetLocalScale({2, 2, 1});
    host->Step();

    // The sprite should fill x 180 to 220 and y 60 to 140. Were the turn left out, it would be 80
    // wide and 40 tall, and the points at y 62 and 138 would show the background.
    for (auto [x, y] : {std::pair{200, 100}, {200, 62}, {200, 138}, {181, 100}, {219, 100}})
        EXPECT_TRUE(ColorNear(host->Pixel(x, y), Color::Green())) << x << "," << y;
    for (auto [x, y] : {std::pair{200, 57}, {200, 143}, {177, 100}, {223, 100}})
        EXPECT_TRUE(ColorNear(host->Pixel(x, y), kBackground)) << x << "," << y;
}

TEST_F(RenderTest, FlipSwapsTheHalvesOfThePicture) {
    PixelBuffer halves(40, 20);
    // The left half is red and the right half green, so a mirrored picture can be told from the
    // original.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &halves.rgba[static_cast<size_t>((y * 40 + x) * 4)];
            p[0] = x < 20 ? 255 : 0;
            p[1] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    }
    SpriteRenderer* r = AddSprite("S", halves, {0, 0, 0});
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(185, 100), Color::Red()));
    EXPECT_TRUE(ColorNear(host->Pixel(215, 100), Color::Green()));
    r->SetFlipX(true);
    // The sprite keeps its place, since it is mirrored about its own centre. The step also shows
    // that a flip counts as a change, as an unchanged frame would not be drawn again.
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(185, 100), Color::Green()));
    EXPECT_TRUE(ColorNear(host->Pixel(215, 100), Color::Red()));
}

struct OrderCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    Color expected;  // what shows where they overlap
};

class SpriteOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

// The first sprite covers x 180 to 220 and the second, half a unit further right, 190 to 230; the
// sample at 205 lies in both. With equal order the sprite created later wins.
TEST_P(SpriteOrderTest, SortingOrderThenHierarchyDecidesWhatIsOnTop) {
    const OrderCase& c = GetParam();
    AddSprite("First", Solid(40, 40, Color::Red()), {0, 0, 0})->SetSortingOrder(c.firstOrder);
    AddSprite("Second", Solid(40, 40, Color::Green()), {0.5f, 0, 0})->SetSortingOrder(c.secondOrder);
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(205, 100), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteOrderTest,
                         ::testing::Values(OrderCase{"SameOrderLaterOnTop", 0, 0, Color::Green()},
                                           OrderCase{"HigherOrderOnTop", 1, 0, Color::Red()},
                                           OrderCase{"NegativeBelow", 0, -3, Color::Red()}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, InactiveDisabledAndCulledSpritesDrawNothing) {
    // The three sprites share one spot but are kept from drawing by different means, so a single
    // red pixel would betray a failure of any of them.
    SpriteRenderer* hidden = AddSprite("Hidden", Solid(40, 40, Color::Red()), {0, 0, 0});
    SpriteRenderer* off = AddSprite("Off", Solid(40, 40, Color::Red()), {0, 0, 0});
    SpriteRenderer* culled = AddSprite("Culled", Solid(40, 40, Color::Red()), {0, 0, 0});
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);
    culled->gameObject()->layer = 5;
    // Clears bit 5 alone, so the camera goes on seeing the other layers.
    camera->SetCullingMask(~(1 << 5));
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(200, 100), kBackground));
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirPartOfTheScreen) {
    AddSprite("S", Solid(400, 400, Color::Red()), {0, 0, 0});  // covers every camera's view
    GameObject* second = world().CreateObject("Right Camera");
    second->transform()->SetPosition({100, 0, -10});  // sees nothing but its background
    auto* right = second->AddComponent<Camera>();
    right->SetRect({0.5f, 0, 0.5f, 1});
    right->SetBackgroundColor(Color::Green());
    // The first camera still covers the whole screen, so the second has to draw after it; in the
    // other order the red would lie over the right half.
    right->SetDepth(camera->depth() + 1);
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(100, 100), Color::Red()));
    EXPECT_TRUE(ColorNear(host->Pixel(199, 100), Color::Red()));
    EXPECT_TRUE(ColorNear(host->Pixel(201, 100), Color::Green()));
    EXPECT_TRUE(ColorNear(host->Pixel(399, 0), Color::Green()));
}

TEST_F(RenderTest, DrawListClipKeepsCommandsInsideTheirRectangle) {
    DrawList list;
    // The clip is x, y, width, height: columns 100 to 149 and rows 50 to 69. The points below sit
    // on the last pixel inside and the first outside.
    list.AddRect(nullptr, {0, 0, 400, 200}, {0, 0, 1, 1}, Color::Red(), RectInt{100, 50, 50, 20});
    host->renderer().Render(list, Color::Black());
    PixelBuffer frame = host->renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(frame.At(100, 50), Color::Red()));
    EXPECT_TRUE(ColorNear(frame.At(149, 69), Color::Red()));
    for (auto [x, y] : {std::pair{99, 60}, {150, 60}, {120, 49}, {120, 70}, {0, 0}})
        EXPECT_TRUE(ColorNear(frame.At(x, y), Color::Black())) << x << "," << y;
}

// The path doubles as the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct BrokenCase {
    const char* path;
    bool foundAtLoad;  // false: the header reads, and the fault shows when the picture is first drawn
};

class BrokenPictureTest : public RenderTest, public ::testing::WithParamInterface<BrokenCase> {};

// A picture that cannot be read must still give a usable sprite. The fault appears either at load
// or at the first draw, and in both cases there is one error line naming the path.
TEST_P(BrokenPictureTest, GivesAMagentaPlaceholderAndOneErrorLine) {
    {
        // The inner block closes the stream, so the bytes are on disk before anything loads them.
        std::ofstream garbage(Folder() / "Broken.png", std::ios::binary);
        garbage << "not a picture at all";
    }
    {
        // A real picture cut short inside its pixel data.
        PixelBuffer noise(64, 64);
        // Noise hardly compresses, so the pixel data makes up nearly the whole file and a cut at
        // half its length falls inside it, leaving the header intact.
        for (size_t i = 0; i < noise.rgba.size(); ++i)
            noise.rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
        ASSERT_TRUE(SaveImageFile(noise, Folder() / "whole.png", ImageFormat::Png));
        std::ifstream in(Folder() / "whole.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(Folder() / "Cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const std::string path = GetParam().path;
    host->log().Clear();
    std::shared_ptr<Sprite> sprite = Sprite::Load(path);
    ASSERT_TRUE(sprite);
    // For Cut the sprite still looks sound here, because only its header has been read.
    EXPECT_EQ(sprite->placeholder, GetParam().foundAtLoad);
    EXPECT_EQ(host->log().Count(Log::Level::Error), GetParam().foundAtLoad ? 1u : 0u);

    GameObject* o = world().CreateObject("S");
    o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    o->transform()->SetLocalScale({0.5f, 0.5f, 1});  // placeholder is 64 px: 3.2 units at 100 per unit
    host->Step();
    // The same sprite object turns into the placeholder once drawing has tried to decode it, so
    // those who already hold it see the change.
    EXPECT_TRUE(sprite->placeholder);
    // An assertion that stops the test, because the next line indexes the first log entry.
    ASSERT_EQ(host->log().Count(Log::Level::Error), 1u);
    EXPECT_NE(host->log().Lines()[0].text.find(path), std::string::npos) << host->log().Lines()[0].text;
    EXPECT_TRUE(ColorNear(host->Pixel(200, 100), Color::Magenta()));

    // Asked again and drawn again, it is the same placeholder and no new line.
    EXPECT_EQ(Sprite::Load(path), sprite);
    // A new scale makes the scene change; otherwise the step would skip the frame and the second
    // draw would not be tested.
    o->transform()->SetLocalScale({0.4f, 0.4f, 1});
    host->Step();
    EXPECT_EQ(host->log().Count(Log::Level::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPictureTest,
                         ::testing::Values(BrokenCase{"Missing", true}, BrokenCase{"Broken", true},
                                           BrokenCase{"Cut", false}),
                         [](const auto& p) { return std::string(p.param.path); });

// The app's own pictures of each kind it ships (RGBA, RGB, palette) decode straight into their place,
// frame or not, to the pixels the general decoder gives; only the header is read at load.
TEST(AssetPictureTest, DecodesShippedKindsAsTheGeneralDecoderDoes) {
    // The folder is a macro that the build has to define, so this test reads the real assets and
    // not the fixture's folder.
    const std::filesystem::path root = TAMSOLO_ASSET_DIR;
    for (const char* name :
         {"Colouring/teddy/region_01.png", "Assets/Images/bg_08.png", "Ads/rewarded.png"}) {
        SCOPED_TRACE(name);
        std::optional<PixelBuffer> expected = DecodeImageFile(root / name);
        ASSERT_TRUE(expected);
        std::optional<RectInt> size = ReadImageSize(root / name);
        ASSERT_TRUE(size);
        EXPECT_EQ(*size, (RectInt{0, 0, expected->width, expected->height}));
        // Run without a frame and with one of 2 pixels; the reported width and height must be the
        // picture's own in both cases.
        for (int padding : {0, 2}) {
            std::optional<FramedPixels> decoded = DecodeAssetImage(root / name, padding);
            ASSERT_TRUE(decoded);
            ASSERT_EQ(decoded->width, expected->width);
            ASSERT_EQ(decoded->height, expected->height);
            const PixelView view = decoded->view();
            int differing = 0;
            // Goes row by row through row(), as a frame can put extra bytes between the rows.
            // Counting the differing rows gives one failure message instead of one for each row.
            for (int y = 0; y < view.height; ++y)
                differing += std::memcmp(view.row(y), expected->view().row(y),
                                         static_cast<size_t>(view.width) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differ, padding " << padding;
        }
    }
}
TEST_F(RenderTest, LoadedPictureKeepsSizeSettingsAndSurvivesANewRenderer) {
    PixelBuffer picture = Solid(30, 10, Color::Yellow());
    ASSERT_TRUE(SaveImageFile(picture, Folder() / "bar.png", ImageFormat::Png));
    {
        // The settings lie beside the picture under the same base name, and loading "bar" has to
        // pick up both files.
        std::ofstream meta(Folder() / "bar.meta.json");
        meta << R"({"pixelsPerUnit": 10, "pivot": [0, 1], "border": [1, 2, 3, 4]})";
    }
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("bar");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->placeholder);
    EXPECT_EQ(sprite->rect, (RectInt{0, 0, 30, 10}));
    EXPECT_EQ(sprite->pixelsPerUnit, 10);
    EXPECT_EQ(sprite->pivot, glm::vec2(0, 1));
    EXPECT_EQ(sprite->border, glm::vec4(1, 2, 3, 4));
    // Makes the texture on the first renderer, so that there is one to lose below.
    ASSERT_TRUE(sprite->GetTexture());

    // Tests make a renderer each; the sprite outlives this one and must draw on the next.
    host.reset();
    EXPECT_FALSE(sprite->texture->valid());
    // Called by hand to build a new host and camera, as the old camera pointer went with its
    // world. TearDown has not run, so the files in the folder are still there.
    SetUp();
    GameObject* o = world().CreateObject("S");
    // 30×10 pixels at 10 per unit are 3×1 units, or 60×20 on the screen. The sprite hangs right
    // and down from its pivot and fills x 200 to 260, y 100 to 120.
    o->AddComponent<SpriteRenderer>()->SetSprite(sprite);  // pivot top left at the origin: 60×20 px
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(201, 101), Color::Yellow()));
    EXPECT_TRUE(ColorNear(host->Pixel(258, 118), Color::Yellow()));
    EXPECT_TRUE(ColorNear(host->Pixel(198, 101), kBackground));
    EXPECT_TRUE(ColorNear(host->Pixel(201, 98), kBackground));
}

}  // namespace
}  // namespace tamsolo::test
