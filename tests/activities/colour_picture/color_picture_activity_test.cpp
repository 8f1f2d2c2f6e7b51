#include "platform/engine/time.h"

#include <nlohmann/json.hpp>
#include "core/activity_completion.h"
#include "menus/grown_ups_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "platform/ui/ui_script_driver.h"
#include "tests/activities/colour_picture/colour_fixture.h"

namespace tamsolo::test {
namespace {

const Color kRed = *Color::FromHex("#e63946");
const Color kBlue = *Color::FromHex("#3a86ff");

std::string PathOf(const std::shared_ptr<Asset>& a) {
    return a ? a->ResourcePath() : std::string();
}

// A page is done once every region has taken a picked colour: praise, one sticker, the sub-menu's tick and
// so the grown-ups' count. A press before any swatch, or a wipe, leaves regions to do.
TEST_F(ColourTest, APageWithEveryRegionPaintedIsDoneWithAStickerTheTickAndTheGrownUpsCount) {
    const std::string path = "Activities/Colour_fish";
    auto info = Resources::Load<SubMenuInfoContainer>("SubMenus/colouring");
    ASSERT_TRUE(info);
    // The key the colouring sub-menu gives this page when it shows its button.
    const auto at =
        std::find(info->activity.begin(), info->activity.end(), path.substr(info->folderPath.size()));
    ASSERT_NE(at, info->activity.end());
    ActivityCompletion::SetTickKey(path, info->mainTitle + "_" + info->btnTitle[at - info->activity.begin()]);
    const std::string none = GrownUpsEventListner::ProgressLine(*info);
    EXPECT_EQ(none, "Colouring: 0 of 8 done");

    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const int n = a->regionsParent->childCount();
    ASSERT_GE(n, 2);
    const int stickers = ctx.Stickers();
    auto paintFrom = [&](int first) {
        for (int k = first; k < n; ++k)
            a->OnPressImg(Region(a, k));
        ctx.engine().Advance(2.5f);
    };
    auto expectNotDone = [&](const char* why) {
        EXPECT_FALSE(a->done()) << why;
        EXPECT_EQ(ctx.Stickers(), stickers) << why;
        EXPECT_EQ(GrownUpsEventListner::ProgressLine(*info), none) << why;
    };

    a->OnPressImg(Region(a, 0));  // the page's own white, no swatch yet
    PickSwatch(a, 1);
    paintFrom(1);
    expectNotDone("the first region was pressed before a swatch was picked");
    PickSwatch(a, 2);
    paintFrom(1);
    a->ResetScreen();
    a->OnPressImg(Region(a, 0));
    ctx.engine().Advance(2.5f);
    expectNotDone("the wipe undid the others");

    ctx.audio().ClearPlayLog();
    paintFrom(1);
    EXPECT_TRUE(a->done());
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_EQ(GrownUpsEventListner::ProgressLine(*info), "Colouring: 1 of 8 done");
    EXPECT_TRUE(Praised());

    // Colouring on is just colouring: no second sticker, even after a wipe.
    a->ResetScreen();
    paintFrom(0);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

// Every colouring page of the catalogue: its regions are the page's, drawn in order, the palette is the
// catalogue's with targets a child can hit, and every region can be reached and paints only itself.
TEST_F(ColourTest, EveryPageShowsItsRegionsAndPaletteAndEveryRegionTakesThePaint) {
    const Json catalogue = Catalogue();
    int pages = 0;
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Colour") continue;
        SCOPED_TRACE(path);
        ++pages;
        ctx.log().Clear();
        ColorPictureActivity* a = Open(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        EXPECT_EQ(PathOf(a->titleSound), entry["titleSound"].get<std::string>());
        EXPECT_EQ(PathOf(a->cameraSound), entry["cameraSound"].get<std::string>());
        EXPECT_FALSE(a->flash->gameObject()->activeSelf());

        const Page page = Page::Load(entry["page"].get<std::string>());
        ASSERT_EQ(a->regionsParent->childCount(), static_cast<int>(page.sprites.size()));
        const auto& palette = entry["palette"];
        const int swatches = a->gameObject()->Find("Palette")->transform()->childCount();
        ASSERT_EQ(swatches, static_cast<int>(palette.size()));
        EXPECT_GE(swatches, 10);
        for (int k = 0; k < swatches; ++k) {
            EXPECT_TRUE(ColorNear(Swatch(a, k)->color(), *Color::FromHex(palette[k].get<std::string>())));
            const glm::vec2 size = Swatch(a, k)->rectTransform()->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << "swatch " << k;
        }
        for (const char* control : {"BackBtn", "TitleBtn", "CameraBtn", "EraserBtn"}) {
            glm::vec2 size = static_cast<RectTransform*>(a->gameObject()->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }

        PickSwatch(a, 0);
        for (int k = 0; k < a->regionsParent->childCount(); ++k) {
            Image* region = Region(a, k);
            EXPECT_EQ(PathOf(region->sprite()), page.sprites[k]);
            EXPECT_TRUE(region->alphaHitTest());
            const auto inside = page.Inside(k);
            ASSERT_TRUE(inside.has_value()) << "region " << k << " has no place a finger can reach";
            TapScreen(PagePoint(a, *inside));
            EXPECT_TRUE(ColorNear(region->color(), kRed)) << "region " << k;
            EXPECT_EQ(PaintedRegions(a), k + 1) << "a tap on region " << k << " painted another one too";
        }
        a->EndActivity();
        ctx.Frames();
    }
    EXPECT_GE(pages, 8);  // the catalogue has at least the first eight
}

// The hit test reads a region's own pixels: a place inside its box where it is transparent lets the tap
// through to what lies below, and where regions overlap the one drawn later takes the paint.
TEST_F(ColourTest, ATapPaintsTheRegionWhoseOwnPixelsAreUnderItNotTheOneWhoseBoxIs) {
    const Json catalogue = Catalogue();
    struct Case {
        std::string name;
        glm::ivec2 pixel;
        int painted;  // region index, or -1 for none
    };
    std::string path;
    std::vector<Case> cases;
    for (const auto& [p, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Colour" || !cases.empty()) continue;
        const Page page = Page::Load(entry["page"].get<std::string>());
        for (int k = 0; k < static_cast<int>(page.regions.size()) && cases.empty(); ++k) {
            auto empty = page.EmptyInBox(k);
            auto inside = page.Inside(k);
            if (!empty || !inside) continue;
            path = p;
            cases.push_back({"transparent place inside the box of region " + std::to_string(k), *empty, -1});
            cases.push_back({"inside the shape of region " + std::to_string(k), *inside, k});
        }
        // A place where an earlier region lies under a later one.
        for (int y = 0; y < page.size.y && cases.size() == 2; y += 3)
            for (int x = 0; x < page.size.x && cases.size() == 2; x += 3) {
                const int top = page.Top(x, y);
                for (int below = 0; below < top; ++below)
                    if (page.Solid(below, x, y) && page.Top(x + 3, y) == top && page.Top(x, y + 3) == top) {
                        cases.push_back(
                            {"region " + std::to_string(below) + " under region " + std::to_string(top),
                             {x, y},
                             top});
                        break;
                    }
            }
    }
    ASSERT_EQ(cases.size(), 3u) << "no page has the places these cases need";
    for (const Case& c : cases) {
        SCOPED_TRACE(path + ": " + c.name);
        ColorPictureActivity* a = Open(path);
        ASSERT_NE(a, nullptr);
        PickSwatch(a, 0);
        ctx.audio().ClearPlayLog();
        TapScreen(PagePoint(a, c.pixel));
        EXPECT_EQ(PaintedRegions(a), c.painted < 0 ? 0 : 1);
        if (c.painted >= 0) {
            EXPECT_TRUE(ColorNear(Region(a, c.painted)->color(), kRed));
        }
        EXPECT_EQ(ctx.Plays(ctx.sound()->color), c.painted < 0 ? 0 : 1);
        a->EndActivity();
        ctx.Frames();
    }
}

TEST_F(ColourTest, SwatchesGrowWhenPickedSayTheirColourAndSetThePaint) {
    const std::string path = "Activities/Colour_fish";
    const Json entry = Catalogue()["activities"][path];
    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const Page page = Page::Load(entry["page"].get<std::string>());

    // Before any swatch the paint is opaque white, with the colouring sound.
    EXPECT_EQ(a->curColor, Color::White());
    ctx.audio().ClearPlayLog();
    TapScreen(PagePoint(a, *page.Inside(0)));
    EXPECT_EQ(Region(a, 0)->color(), Color::White());
    EXPECT_EQ(ctx.Plays(ctx.sound()->color), 1);

    auto said = [&] {
        std::string last;
        for (const auto& r : ctx.audio().PlayLog())
            if (r.clip.rfind("Audio/Voice/", 0) == 0) last = r.clip;
        return last;
    };
    ctx.audio().ClearPlayLog();
    PickSwatch(a, 0);
    PickSwatch(a, 0);
    EXPECT_EQ(Swatch(a, 0)->transform()->localScale(), glm::vec3(1.1f));
    EXPECT_EQ(ctx.Plays(ctx.sound()->pick), 2);
    EXPECT_EQ(said(), entry["paletteSounds"][0].get<std::string>());

    PickSwatch(a, 5);
    EXPECT_EQ(Swatch(a, 0)->transform()->localScale(), glm::vec3(1));
    EXPECT_EQ(Swatch(a, 5)->transform()->localScale(), glm::vec3(1.1f));
    EXPECT_EQ(a->lastColorSelected.get(), Swatch(a, 5)->transform());
    EXPECT_TRUE(ColorNear(a->curColor, kBlue));
    EXPECT_EQ(said(), entry["paletteSounds"][5].get<std::string>());
}

PixelBuffer ReadCapture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(3, '\0');
    in.read(head.data(), 3);
    EXPECT_EQ(head, "\xFF\xD8\xFF") << "the capture is not JPEG bytes";
    auto pixels = DecodeImageFile(file);
    return pixels ? *pixels : PixelBuffer();
}

TEST_F(ColourTest, TheCameraSavesTheScreenAsJpegAndALaterCaptureReplacesTheEarlierOne) {
    const std::string path = "Activities/Colour_house";
    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const Page page = Page::Load(Catalogue()["activities"][path]["page"].get<std::string>());
    const glm::vec2 at = PagePoint(a, *page.Inside(0));
    const auto pixelAt = [&](const PixelBuffer& p) {
        return p.At(static_cast<int>(at.x), p.height - 1 - static_cast<int>(at.y));
    };

    PickSwatch(a, 0);
    TapScreen(at);
    ctx.audio().ClearPlayLog();
    ctx.Click(Root(a) + "/CameraBtn");
    EXPECT_EQ(ctx.Plays(a->cameraSound), 1);
    EXPECT_TRUE(a->flash->gameObject()->activeSelf());
    ctx.engine().Advance(0.5f);
    EXPECT_FALSE(a->flash->gameObject()->activeSelf());
    PixelBuffer first = ReadCapture(Capture());
    EXPECT_EQ(glm::ivec2(first.width, first.height), glm::ivec2(1920, 1080));
    EXPECT_TRUE(ColorNear(pixelAt(first), kRed, 8.0f / 255));

    PickSwatch(a, 5);
    TapScreen(at);
    ctx.Click(Root(a) + "/CameraBtn");
    PixelBuffer second = ReadCapture(Capture());
    EXPECT_TRUE(ColorNear(pixelAt(second), kBlue, 8.0f / 255));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(ctx.dir()))
        files += e.path().filename().string().rfind("Screen", 0) == 0;
    EXPECT_EQ(files, 1);
}

// On a 4:3 screen the page, the palette and the tools all show, a tap still paints the region under it,
// and the capture has the screen's size.
class NarrowScreenColourTest : public ColourTest {
protected:
    NarrowScreenColourTest() : ColourTest({1024, 768}) {}
};

TEST_F(NarrowScreenColourTest, EverythingShowsATapPaintsAndTheCaptureHasTheScreensSize) {
    const std::string path = "Activities/Colour_rocket";
    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    for (const char* control : {"BackBtn", "TitleBtn", "CameraBtn", "EraserBtn", "Palette/Swatch_01",
                                "Palette/Swatch_07", "Picture"}) {
        auto* rt = static_cast<RectTransform*>(a->gameObject()->Find(control)->transform());
        const glm::vec3 c = rt->position();
        const float half = rt->rect().width / 2 * Canvas::ReferenceScale(Screen::size());
        EXPECT_TRUE(c.x - half >= 0 && c.x + half <= 1024) << control << " runs off the screen";
    }
    const Page page = Page::Load(Catalogue()["activities"][path]["page"].get<std::string>());
    PickSwatch(a, 5);
    TapScreen(PagePoint(a, *page.Inside(0)));
    EXPECT_TRUE(ColorNear(Region(a, 0)->color(), kBlue));
    ctx.Click(Root(a) + "/CameraBtn");
    PixelBuffer shot = ReadCapture(Capture());
    EXPECT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(1024, 768));
}

// The eraser wipes the page only when held: a tap, or a press let go too early, leaves the painting.
TEST_F(ColourTest, TheEraserWipesThePageOnlyWhenHeldLongEnough) {
    const std::string path = "Activities/Colour_teddy";
    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const Page page = Page::Load(Catalogue()["activities"][path]["page"].get<std::string>());
    PickSwatch(a, 5);
    TapScreen(PagePoint(a, *page.Inside(0)));
    TapScreen(PagePoint(a, *page.Inside(1)));
    ASSERT_EQ(PaintedRegions(a), 2);

    GameObject* eraser = a->gameObject()->Find("EraserBtn");
    auto* hold = eraser->GetComponent<HoldToConfirm>();
    const glm::vec2 centre = *UiScriptDriver::ScreenCentreOf(*eraser);
    const auto press = [&](float seconds) {
        ctx.host().input().TouchDown(centre);
        ctx.host().RunInput();
        ctx.engine().Advance(seconds);
        const float reached = hold->progress();
        ctx.host().input().TouchUp(centre);
        ctx.host().RunInput();
        return reached;
    };

    ctx.Click(Root(a) + "/EraserBtn");
    EXPECT_EQ(PaintedRegions(a), 2);
    EXPECT_NEAR(press(1.0f), 1.0f / hold->holdSeconds, 0.05f);
    EXPECT_EQ(PaintedRegions(a), 2) << "let go too early";
    EXPECT_EQ(hold->ring->fillAmount(), 0.0f);

    ctx.audio().ClearPlayLog();
    EXPECT_EQ(press(hold->holdSeconds + 0.1f), 1.0f);
    EXPECT_EQ(PaintedRegions(a), 0);
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup), 1);
    EXPECT_TRUE(ColorNear(a->curColor, kBlue)) << "the paint stays picked";
}

TEST_F(ColourTest, BackLeavesWithTheBackSound) {
    ColorPictureActivity* a = Open("Activities/Colour_castle");
    ASSERT_NE(a, nullptr);
    const std::string root = Root(a);
    ctx.audio().ClearPlayLog();
    ctx.Click(root + "/BackBtn");
    EXPECT_EQ(ctx.Plays(ctx.sound()->back), 1);
    EXPECT_EQ(ctx.Find(root), nullptr);
}

}  // namespace
}  // namespace tamsolo::test
