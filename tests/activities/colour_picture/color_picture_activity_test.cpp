/*
 * Drives the colouring activity in the booted app and checks what a child would see, hear and
 * earn: paint, sounds, stickers, captures and the rules of the three levels. A test holds a level,
 * opens a page, picks a swatch and then either taps a screen point, which goes through the real
 * hit test, or calls OnPressImg, which skips it. Expected regions, palettes and tap points are
 * read from the catalogue and page files and compared with the live objects. The audio play log is
 * shared and keeps growing, so tests clear it just before the action whose sounds they count.
 */
#include "platform/engine/time.h"

#include <nlohmann/json.hpp>
#include "core/activity_completion.h"
#include "menus/grown_ups_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "platform/ui/ui_script_driver.h"
#include "tests/activities/colour_picture/colour_fixture.h"

namespace tamsolo::test {
namespace {

// What swatch 0 and swatch 5 are expected to paint. The tests pick swatches by index and compare
// with these two, so reordering a page's palette in the catalogue breaks them.
const Color kRed = *Color::FromHex("#e63946");
const Color kBlue = *Color::FromHex("#3a86ff");

// A missing asset gives an empty string, so a comparison with the expected path fails as a normal
// mismatch and not as a null dereference.
std::string PathOf(const std::shared_ptr<Asset>& a) {
    return a ? a->ResourcePath() : std::string();
}

// A page is done once every region, its background too, has taken a picked colour: praise, one sticker,
// the sub-menu's tick and so the grown-ups' count. A press before any swatch, or a wipe, leaves regions to
// do.
TEST_F(ColourTest, APageWithEveryRegionPaintedIsDoneWithAStickerTheTickAndTheGrownUpsCount) {
    const std::string path = "Activities/Colour_fish";
    // The sub-menu's asset serves twice: its parallel lists give the tick key, and ProgressLine
    // counts the done pages from it.
    auto info = Resources::Load<SubMenuInfoContainer>("SubMenus/colouring");
    ASSERT_TRUE(info);
    // The key the colouring sub-menu gives this page when it shows its button.
    const auto at =
        std::find(info->activity.begin(), info->activity.end(), path.substr(info->folderPath.size()));
    // Without a match the subtraction below would index past the end of btnTitle, so the test has
    // to stop here.
    ASSERT_NE(at, info->activity.end());
    // The test opens the page directly, without going through the sub-menu, so it has to set the
    // key itself. The position in `activity` picks the button title, because the two lists run in
    // parallel.
    ActivityCompletion::SetTickKey(path, info->mainTitle + "_" + info->btnTitle[at - info->activity.begin()]);
    // Kept as the baseline: each unfinished state below must still give exactly this line.
    const std::string none = GrownUpsEventListner::ProgressLine(*info);
    EXPECT_EQ(none, "Colouring: 0 of 8 done");

    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const int n = a->regionsParent->childCount();
    // With at least two regions, painting from index 1 on leaves region 0 undone while still
    // painting something.
    ASSERT_GE(n, 2);
    const int stickers = ctx.Stickers();
    ASSERT_NE(a->backgroundRegion.get(), nullptr);
    // Presses the regions from `first` to the last directly, without the hit test, and the
    // background if asked. The 2.5 seconds give whatever follows a finished page time to run, so
    // the checks afterwards would notice a sticker given late.
    auto paintFrom = [&](int first, bool background = true) {
        for (int k = first; k < n; ++k)
            a->OnPressImg(Region(a, k));
        if (background) a->OnPressImg(a->backgroundRegion.get());
        ctx.engine().Advance(2.5f);
    };
    // All three signs of completion are checked together: the activity's own flag, the sticker
    // total and the grown-ups' line.
    auto expectNotDone = [&](const char* why) {
        EXPECT_FALSE(a->done()) << why;
        EXPECT_EQ(ctx.Stickers(), stickers) << why;
        EXPECT_EQ(GrownUpsEventListner::ProgressLine(*info), none) << why;
    };

    a->OnPressImg(Region(a, 0));  // the page's own white, no swatch yet
    PickSwatch(a, 1);
    // Everything but region 0 now has a picked colour, so the early white press on region 0 is the
    // one thing that can hold the page back.
    paintFrom(1);
    expectNotDone("the first region was pressed before a swatch was picked");
    PickSwatch(a, 2);
    paintFrom(1);
    // Before the wipe all regions but 0 were painted. Painting region 0 straight after it would
    // complete the page if the wipe cleared the colours but not the record of what was painted.
    a->ResetScreen();
    a->OnPressImg(Region(a, 0));
    ctx.engine().Advance(2.5f);
    expectNotDone("the wipe undid the others");

    ctx.audio().ClearPlayLog();
    // Region 0 still has its paint from after the wipe, so this completes the page's own regions
    // and leaves just the background.
    paintFrom(1, false);
    expectNotDone("the background is a region too");
    a->OnPressImg(a->backgroundRegion.get());
    ctx.engine().Advance(2.5f);
    EXPECT_TRUE(a->done());
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_EQ(GrownUpsEventListner::ProgressLine(*info), "Colouring: 1 of 8 done");
    EXPECT_TRUE(Praised());

    // Colouring on is just colouring: no second sticker, even after a wipe.
    a->ResetScreen();
    // Repaints the whole page from an empty one, the strongest case for a second sticker; the
    // total must stay at one more than at the start.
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
        // Cleared for each page, so that an error counts against the page named in the trace.
        ctx.log().Clear();
        ColorPictureActivity* a = Open(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        EXPECT_EQ(PathOf(a->titleSound), entry["titleSound"].get<std::string>());
        EXPECT_EQ(PathOf(a->cameraSound), entry["cameraSound"].get<std::string>());
        EXPECT_FALSE(a->flash->gameObject()->activeSelf());

        // Read from the page file independently of the activity, so that the live regions are
        // compared with the source data and not with themselves.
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

        // One pick serves the whole page: the paint stays selected from region to region.
        PickSwatch(a, 0);
        for (int k = 0; k < a->regionsParent->childCount(); ++k) {
            Image* region = Region(a, k);
            EXPECT_EQ(PathOf(region->sprite()), page.sprites[k]);
            EXPECT_TRUE(region->alphaHitTest());
            // A pixel where region k is on top throughout its 9x9 neighbourhood, so rounding to a
            // screen point cannot move the tap onto a neighbour.
            const auto inside = page.Inside(k);
            ASSERT_TRUE(inside.has_value()) << "region " << k << " has no place a finger can reach";
            TapScreen(PagePoint(a, *inside));
            EXPECT_TRUE(ColorNear(region->color(), kRed)) << "region " << k;
            // Paint adds up across the loop: after the tap on region 3, for example, exactly 4
            // regions may differ from white. A higher count means the tap leaked to another
            // region, a lower one that it missed.
            EXPECT_EQ(PaintedRegions(a), k + 1) << "a tap on region " << k << " painted another one too";
        }
        // The page is ended and a frame run before the next one opens, so that two pages are not
        // on screen together.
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
    // Filled with exactly three places from a single page: a transparent one, a solid one and an
    // overlap.
    std::vector<Case> cases;
    for (const auto& [p, entry] : catalogue["activities"].items()) {
        // Once a page has supplied cases the others are skipped, because all the cases are
        // replayed on the one `path`.
        if (entry["kind"] != "Colour" || !cases.empty()) continue;
        const Page page = Page::Load(entry["page"].get<std::string>());
        // Stops at the first region that has both a transparent place in its box and a solid
        // inside, which adds the first two cases together.
        for (int k = 0; k < static_cast<int>(page.regions.size()) && cases.empty(); ++k) {
            auto empty = page.EmptyInBox(k);
            auto inside = page.Inside(k);
            if (!empty || !inside) continue;
            path = p;
            // The page's background lies under what no region covers.
            cases.push_back({"transparent place inside the box of region " + std::to_string(k), *empty, -1});
            cases.push_back({"inside the shape of region " + std::to_string(k), *inside, k});
        }
        // A place where an earlier region lies under a later one.
        for (int y = 0; y < page.size.y && cases.size() == 2; y += 3)
            for (int x = 0; x < page.size.x && cases.size() == 2; x += 3) {
                const int top = page.Top(x, y);
                // Looks for an earlier region that is solid under the top one. With top = 4 it
                // tries regions 0 to 3; with top = 0 or -1 (nothing solid) it does not run. The
                // points 3 pixels right and down must have the same region on top, which keeps the
                // tap off an edge.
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
        // PaintedRegions counts only the children of regionsParent, so a tap that falls through to
        // the background counts as 0.
        EXPECT_EQ(PaintedRegions(a), c.painted < 0 ? 0 : 1);
        const Image* painted = c.painted < 0 ? a->backgroundRegion.get() : Region(a, c.painted);
        ASSERT_NE(painted, nullptr);
        EXPECT_TRUE(ColorNear(painted->color(), kRed));
        if (c.painted >= 0) {
            EXPECT_EQ(a->backgroundRegion->color(), Color::White()) << "one region at a time";
        }
        // Exactly one colouring sound for one tap, on the background as well as on a region.
        EXPECT_EQ(ctx.Plays(ctx.sound()->color), 1);
        a->EndActivity();
        ctx.Frames();
    }
}

// Swatch 0 is picked twice and then swatch 5, to show that a pick does not pile up on itself and
// that the earlier swatch returns fully to rest.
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
    // White paint on a white region cannot be seen, so the sound is what proves that the tap
    // arrived.
    EXPECT_EQ(ctx.Plays(ctx.sound()->color), 1);

    // The path of the last voice clip in the log, or an empty string if none was played. Sound
    // effects lie outside the voice folder and are passed over.
    auto said = [&] {
        std::string last;
        for (const auto& r : ctx.audio().PlayLog())
            if (r.clip.rfind("Audio/Voice/", 0) == 0) last = r.clip;
        return last;
    };
    auto ringed = [&](int k) { return Swatch(a, k)->transform()->Find("Ring")->gameObject()->activeSelf(); };
    // Both rest positions are read before any pick, because picking moves the swatch.
    const glm::vec3 rest0 = Swatch(a, 0)->transform()->localPosition();
    const glm::vec3 rest5 = Swatch(a, 5)->transform()->localPosition();
    ctx.audio().ClearPlayLog();
    PickSwatch(a, 0);
    PickSwatch(a, 0);
    EXPECT_EQ(Swatch(a, 0)->transform()->localScale(), glm::vec3(1.1f));
    // Picked twice, it rises once.
    EXPECT_EQ(Swatch(a, 0)->transform()->localPosition(),
              rest0 + glm::vec3(0, ColorPictureActivity::kPickedLift, 0));
    EXPECT_TRUE(ringed(0));
    EXPECT_EQ(ctx.Plays(ctx.sound()->pick), 2);
    EXPECT_EQ(said(), entry["paletteSounds"][0].get<std::string>());

    PickSwatch(a, 5);
    EXPECT_EQ(Swatch(a, 0)->transform()->localScale(), glm::vec3(1));
    EXPECT_EQ(Swatch(a, 5)->transform()->localScale(), glm::vec3(1.1f));
    EXPECT_EQ(a->lastColorSelected.get(), Swatch(a, 5)->transform());
    EXPECT_EQ(Swatch(a, 0)->transform()->localPosition(), rest0);
    EXPECT_EQ(Swatch(a, 5)->transform()->localPosition(),
              rest5 + glm::vec3(0, ColorPictureActivity::kPickedLift, 0));
    EXPECT_FALSE(ringed(0));
    EXPECT_TRUE(ringed(5));
    EXPECT_TRUE(ColorNear(a->curColor, kBlue));
    EXPECT_EQ(said(), entry["paletteSounds"][5].get<std::string>());
}

// Checks the file's first three bytes as well as decoding it, since a decoder could accept another
// image format under the same name. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value; a file that does not decode gives an empty buffer.
PixelBuffer ReadCapture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(3, '\0');
    in.read(head.data(), 3);
    EXPECT_EQ(head, "\xFF\xD8\xFF") << "the capture is not JPEG bytes";
    auto pixels = DecodeImageFile(file);
    return pixels ? *pixels : PixelBuffer();
}

// One point in region 0 is captured first red and then blue, so the colour found in the file tells
// which capture it holds.
TEST_F(ColourTest, TheCameraSavesTheScreenAsJpegAndALaterCaptureReplacesTheEarlierOne) {
    const std::string path = "Activities/Colour_house";
    ColorPictureActivity* a = Open(path);
    ASSERT_NE(a, nullptr);
    const Page page = Page::Load(Catalogue()["activities"][path]["page"].get<std::string>());
    const glm::vec2 at = PagePoint(a, *page.Inside(0));
    // Screen points count up from the bottom and image rows down from the top, so y is flipped: in
    // a capture 1080 high, y = 300 is row 779.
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
    // JPEG is lossy, so the colour may be off by up to 8 steps of 255.
    EXPECT_TRUE(ColorNear(pixelAt(first), kRed, 8.0f / 255));

    // In a window the capture holds its frame for a while: the flash is still seen in the frames after.
    a->OnPress_TakeScreenshot();
    // One long step of 0.6 seconds stands for the frame held up by the capture. It is longer than
    // the 0.5 seconds in which the flash ended above, so a flash that counted this step in full
    // would already be gone.
    ctx.engine().world().Step(0.6f);
    ctx.Frames();
    EXPECT_TRUE(a->flash->gameObject()->activeSelf()) << "the flash was over before it was drawn";
    // Still mostly opaque, so the fade has barely begun and the flash is really visible.
    EXPECT_GT(a->flash->color().a, 0.6f);
    ctx.engine().Advance(0.5f);
    EXPECT_FALSE(a->flash->gameObject()->activeSelf());

    PickSwatch(a, 5);
    TapScreen(at);
    ctx.Click(Root(a) + "/CameraBtn");
    PixelBuffer second = ReadCapture(Capture());
    EXPECT_TRUE(ColorNear(pixelAt(second), kBlue, 8.0f / 255));
    int files = 0;
    // Adds 1 for each file whose name starts with "Screen"; a second capture saved under a new
    // name would make it 2.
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
        // The rect is in canvas units and the position in pixels, hence the scale: at a scale of
        // 0.5, a control 200 units wide reaches 50 pixels to either side of its centre.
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
    // Two painted regions, so that the later counts tell a full wipe (0) from a partial one (1).
    ASSERT_EQ(PaintedRegions(a), 2);

    GameObject* eraser = a->gameObject()->Find("EraserBtn");
    auto* hold = eraser->GetComponent<HoldToConfirm>();
    const glm::vec2 centre = *UiScriptDriver::ScreenCentreOf(*eraser);
    // Holds a finger on the eraser for `seconds` and returns the progress reached. Progress is
    // read before the finger lifts, because letting go early sets the ring back to empty. Input is
    // run after each touch change, so the press is known before time moves on.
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
    // Progress is the share of the hold time passed: if holdSeconds were 2, one second would reach
    // 0.5.
    EXPECT_NEAR(press(1.0f), 1.0f / hold->holdSeconds, 0.05f);
    EXPECT_EQ(PaintedRegions(a), 2) << "let go too early";
    EXPECT_EQ(hold->ring->fillAmount(), 0.0f);

    ctx.audio().ClearPlayLog();
    // Held 0.1 seconds too long, progress must stop at exactly 1 and the wipe must happen once, as
    // the single popup sound below shows.
    EXPECT_EQ(press(hold->holdSeconds + 0.1f), 1.0f);
    EXPECT_EQ(PaintedRegions(a), 0);
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup), 1);
    EXPECT_TRUE(ColorNear(a->curColor, kBlue)) << "the paint stays picked";
}

TEST_F(ColourTest, BackLeavesWithTheBackSound) {
    ColorPictureActivity* a = Open("Activities/Colour_castle");
    ASSERT_NE(a, nullptr);
    // The name is copied first, because the activity is gone after the click and `a` must not be
    // used then.
    const std::string root = Root(a);
    ctx.audio().ClearPlayLog();
    ctx.Click(root + "/BackBtn");
    EXPECT_EQ(ctx.Plays(ctx.sound()->back), 1);
    EXPECT_EQ(ctx.Find(root), nullptr);
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

struct ColourLevelCase {
    // Becomes the end of the test's name, so it has to be unique and made of characters that
    // GoogleTest allows in names.
    const char* name;
    int level;
};

// ColourTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ColourLevelTest : public ColourTest, public ::testing::WithParamInterface<ColourLevelCase> {};

// Each level's form on one page: at level 1 the small regions start painted in their own colours and take
// no presses, at 2 every region is white and takes the paint, at 3 a spoken request is open.
TEST_P(ColourLevelTest, SmallRegionsArePaintedAtLevelOneAndARequestIsOpenAtLevelThree) {
    const ColourLevelCase& c = GetParam();
    ColorPictureActivity* a = Open("Activities/Colour_house", c.level);
    ASSERT_NE(a, nullptr);
    const int n = a->regionsParent->childCount();
    int small = 0;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        // A region is closed only when it is small and the level is 1. The activity's Open() and
        // the image's raycast flag must both agree with that, or a closed region would still catch
        // taps.
        const bool prefilled = c.level == 1 && a->SmallRegion(k);
        small += a->SmallRegion(k);
        EXPECT_EQ(a->Open(k), !prefilled);
        EXPECT_EQ(Region(a, k)->raycastTarget(), !prefilled);
        if (prefilled) {
            EXPECT_TRUE(ColorNear(Region(a, k)->color(), a->regionColours[static_cast<size_t>(k)], 0.001f));
        } else {
            EXPECT_TRUE(ColorNear(Region(a, k)->color(), Color::White(), 0.001f));
        }
    }
    // With regions of one kind only, the loop above would have tested just one of its two
    // branches.
    EXPECT_GT(small, 0) << "the page has small regions";
    EXPECT_LT(small, n) << "and big ones";
    if (c.level < 3) {
        EXPECT_EQ(a->requestedRegion(), -1);
        return;
    }
    ASSERT_GE(a->requestedRegion(), 0);
    EXPECT_FALSE(a->regionNames[static_cast<size_t>(a->requestedRegion())].empty()) << "only named regions";
    // The request is said: "Colour the", the region's name, the colour's name.
    ctx.engine().Advance(6.0f);
    std::vector<std::string> said;
    for (const auto& r : ctx.audio().PlayLog())
        said.push_back(r.clip);
    // Looks for the clip anywhere in the log, so it proves that each part was spoken but not in
    // which order.
    const auto heard = [&](const std::shared_ptr<AudioClip>& clip) {
        return std::find(said.begin(), said.end(), clip->ResourcePath()) != said.end();
    };
    EXPECT_TRUE(heard(a->requestSound));
    EXPECT_TRUE(heard(a->regionNameSounds[static_cast<size_t>(a->requestedRegion())]));
    EXPECT_TRUE(heard(a->paletteSounds[static_cast<size_t>(a->requestedColour())]));
}

INSTANTIATE_TEST_SUITE_P(Levels, ColourLevelTest,
                         ::testing::Values(ColourLevelCase{"One", 1}, ColourLevelCase{"Two", 2},
                                           ColourLevelCase{"Three", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// At level 1 the page is done once its big regions are painted; a tap on a small one paints nothing.
TEST_F(ColourTest, AtLevelOneThePageIsDoneWhenItsBigRegionsArePainted) {
    ColorPictureActivity* a = Open("Activities/Colour_butterfly", 1);
    ASSERT_NE(a, nullptr);
    // A colour is picked first, so a small region that stays unchanged has refused the press and
    // was not merely given white.
    PickSwatch(a, 0);
    const int n = a->regionsParent->childCount();
    for (int k = 0; k < n; ++k) {
        if (!a->SmallRegion(k)) continue;
        const Color before = Region(a, k)->color();
        a->OnPressImg(Region(a, k));
        EXPECT_EQ(Region(a, k)->color(), before) << k;
    }
    for (int k = 0; k < n; ++k) {
        if (a->SmallRegion(k)) continue;
        // Checked before every press, so the page may not be finished while even the last big
        // region is still open.
        EXPECT_FALSE(a->done()) << k;
        a->OnPressImg(Region(a, k));
    }
    EXPECT_FALSE(a->done()) << "the background is a big region too";
    a->OnPressImg(a->backgroundRegion.get());
    EXPECT_TRUE(a->done());
    // Clean also shows that the presses on the closed small regions were not counted as mistakes.
    EXPECT_EQ(a->tally().outcome(), Levels::Outcome::Clean);
}

// At level 3 only the asked region in the asked colour takes the paint; anything else is a mistake and
// the request is said again. The requests end the page.
TEST_F(ColourTest, AtLevelThreeOnlyTheRequestedRegionInTheRequestedColourCounts) {
    ColorPictureActivity* a = Open("Activities/Colour_house", 3);
    ASSERT_NE(a, nullptr);
    const int n = a->regionsParent->childCount();
    // Several regions can share one name, such as the two halves of a pair, and a request is for
    // the name.
    auto regionsNamed = [&](const std::string& name) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k)
            if (a->regionNames[static_cast<size_t>(k)] == name) out.push_back(k);
        return out;
    };
    // The first region whose name differs from the requested one. It reads the current request, so
    // it must be called before the right press moves the request on.
    auto otherRegion = [&] {
        for (int k = 0; k < n; ++k)
            if (a->regionNames[static_cast<size_t>(k)] !=
                a->regionNames[static_cast<size_t>(a->requestedRegion())])
                return k;
        return -1;
    };
    std::vector<std::string> asked;
    for (int r = 0; r < ColorPictureActivity::kRequests; ++r) {
        SCOPED_TRACE(r);
        ASSERT_GE(a->requestedRegion(), 0);
        // Name and colour are copied now, because the right press at the end of the round replaces
        // the request.
        const std::string name = a->regionNames[static_cast<size_t>(a->requestedRegion())];
        EXPECT_EQ(std::count(asked.begin(), asked.end(), name), 0) << "asked twice: " << name;
        asked.push_back(name);
        const int colour = a->requestedColour();
        // The first region with the name, which need not be requestedRegion() itself: any region
        // so named must satisfy the request. The wrong colour below is the next swatch, wrapping
        // round, so with 10 colours index 9 is followed by 0.
        const int target = regionsNamed(name).front();
        // The right region in another colour, then another region in the right colour: two mistakes.
        PickSwatch(a, (colour + 1) % static_cast<int>(a->paletteColours.size()));
        // Cleared after the swatch is picked, so the refusal sound counted below comes from the
        // press on the region.
        ctx.audio().ClearPlayLog();
        a->OnPressImg(Region(a, target));
        EXPECT_TRUE(ColorNear(Region(a, target)->color(), Color::White(), 0.001f))
            << "a wrong press paints nothing";
        EXPECT_GE(ctx.Plays(ctx.sound()->buttonPressNo), 1);
        PickSwatch(a, colour);
        a->OnPressImg(Region(a, otherRegion()));
        // The first wrong press was checked by its paint and sound; this shows that neither
        // mistake advanced the count.
        EXPECT_EQ(a->requestsDone(), r);
        a->OnPressImg(Region(a, target));
        EXPECT_TRUE(
            ColorNear(Region(a, target)->color(), a->paletteColours[static_cast<size_t>(colour)], 0.01f));
        EXPECT_EQ(a->requestsDone(), r + 1);
    }
    EXPECT_TRUE(a->done());
    EXPECT_EQ(a->requestedRegion(), -1);
    // The wrong presses cost the clean outcome but did not stop the page from being finished.
    EXPECT_EQ(a->tally().outcome(), Levels::Outcome::WithMistakes);
    // Free colouring goes on afterwards.
    for (int k = 0; k < n; ++k) {
        // Skips regions already painted by the requests, as only a white one can show that it
        // takes new paint.
        if (!ColorNear(Region(a, k)->color(), Color::White(), 0.001f)) continue;
        a->OnPressImg(Region(a, k));
        EXPECT_FALSE(ColorNear(Region(a, k)->color(), Color::White(), 0.001f));
        break;
    }
}

// A page without named regions asks for nothing at level 3: it is coloured as at level 2.
TEST_F(ColourTest, APageWithNoNamesIsColouredFreelyAtLevelThree) {
    // Instantiated by hand and not through Open, because the names must be removed before the
    // activity's first frame.
    auto tmpl = Resources::Load<Template>("Activities/Colour_fish");
    ASSERT_TRUE(tmpl);
    // Held before the copy is made, in the same order as Open does it.
    Levels::Hold(ColorPictureActivity::kKind, 3);
    GameObject* copy = ctx.world().Instantiate(tmpl);
    auto* a = copy->GetComponent<ColorPictureActivity>();
    a->regionNames.clear();
    ctx.Frames();
    EXPECT_EQ(a->level, 3);
    EXPECT_EQ(a->requestedRegion(), -1);
    EXPECT_FALSE(a->done());
    // The runner did not start this copy, so the test removes it itself.
    Destroy(copy);
}

}  // namespace
}  // namespace tamsolo::test
