/*
 * Feeds scripted touches and mouse events through the headless host and checks which object takes
 * them, which clicks and calls follow, and which tint is drawn. Tests build boxes on a canvas or
 * spawn templates, then send pointer events and read back names, recorded calls or pixels. Box
 * positions on the canvas are offsets from its centre; Design turns them into design pixels
 * counted from the top left, and DesignToScreen turns those into the screen points that raycasts
 * and raw input events take.
 */
#include "platform/ui/event_system.h"
#include "platform/engine/template.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

TEST_F(UiTest, RaycastsFindTheTopmostTargetHonouringOrderMasksAndState) {
    Box(canvas, "Back", {0, 0}, {1600, 1000});
    Box(canvas, "Left", {-400, 200}, {200, 200});
    Box(canvas->Find("Left"), "LeftChild", {-50, 0}, {50, 50});
    Box(canvas, "Right", {-300, 200}, {200, 200});
    Box(canvas, "Ghost", {-300, 200}, {60, 60})->SetRaycastTarget(false);
    Box(canvas, "Hidden", {400, -300}, {100, 100})->gameObject()->SetActive(false);
    Image* window = Box(canvas, "Window", {0, -200}, {100, 100});
    window->gameObject()->AddComponent<Mask>();
    // Wide reaches 200 either side of the centre but its mask, Window, only 50, so what sticks out
    // must take no hits.
    Box(window->gameObject(), "Wide", {0, 0}, {400, 50});
    // The two canvases have equal orders: where Popup (x 200 to 400) and Late (300 to 400)
    // overlap, the canvas made later wins.
    Box(MakeCanvas("Popups", 5), "Popup", {300, 0}, {200, 200});
    Box(MakeCanvas("Later", 5), "Late", {350, 0}, {100, 100});
    GameObject* off = MakeCanvas("Off", 9);
    Box(off, "Unseen", {300, 0}, {400, 400});
    off->GetComponent<Canvas>()->SetEnabled(false);
    host->Step();

    struct Case {
        glm::vec2 point;  // canvas point from the centre
        const char* want;
    };
    // Left spans x -500 to -300, LeftChild -475 to -425 and Right -400 to -200: -490 meets Left
    // alone, -450 the child over its parent, -350 the later sibling Right. At -300 Ghost lies on
    // top but is no raycast target. Hidden is inactive, so 400, -300 falls through to Back, and
    // 900 is past Back's edge at 800.
    for (const Case& c :
         {Case{{-490, 200}, "Left"}, Case{{-450, 200}, "LeftChild"}, Case{{-350, 200}, "Right"},
          Case{{-300, 200}, "Right"}, Case{{400, -300}, "Back"}, Case{{0, -200}, "Wide"},
          Case{{150, -200}, "Back"}, Case{{250, 0}, "Popup"}, Case{{350, 0}, "Late"}, Case{{900, 0}, ""}}) {
        GameObject* top =
            host->ui().eventSystem().RaycastTop(UiScriptDriver::DesignToScreen(Design(c.point)));
        EXPECT_EQ(top ? top->name : "", c.want) << c.point.x << ", " << c.point.y;
    }
    auto hits = host->ui().eventSystem().RaycastAll(UiScriptDriver::DesignToScreen(Design({-350, 200})));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].gameObject->name, "Left");
    EXPECT_EQ(hits[2].gameObject->name, "Back");
}

// With alphaHitTest an image takes a pointer only where its sprite is solid, mapped as the sprite is drawn
// (stretched, or fitted with preserveAspect): a 4x2 picture whose left half is solid and right half clear.
TEST_F(UiTest, AnAlphaHitTestedImageTakesOnlyTheSolidPixelsOfItsSprite) {
    PixelBuffer pixels(4, 2);
    // Only the alpha bytes of columns 0 and 1 are set, in rows of 4 pixels of 4 bytes: x = 1, y =
    // 1 is byte (4 + 1) * 4 + 3 = 23.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            pixels.rgba[(static_cast<size_t>(y) * 4 + x) * 4 + 3] = 255;
    auto sprite = Sprite::FromPixels(pixels);
    ASSERT_NE(sprite->solidMask(), nullptr);
    // A clear picture does have a mask, with an empty box, since a null mask stands for solid
    // everywhere.
    EXPECT_EQ(Sprite::FromPixels(PixelBuffer(2, 2))->solidMask()->boxWidth(), 0) << "a clear picture";
    PixelBuffer solid(2, 2);
    solid.Fill(Color::White());
    EXPECT_EQ(Sprite::FromPixels(solid)->solidMask(), nullptr) << "a solid picture needs no mask";

    Image* under = Box(canvas, "Under", {0, 0}, {400, 400});
    Image* shape = Box(canvas, "Shape", {0, 0}, {400, 400});
    shape->SetSprite(sprite);
    shape->SetAlphaHitTest(true);
    struct Case {
        const char* name;
        bool preserveAspect;
        glm::vec2 offset;  // from the screen centre
        const Image* hit;
    };
    const glm::vec2 centre{960, 540};
    // Stretched over 400 units, each picture column is 100 wide, so 100 right of the centre falls
    // on the clear half. Fitted, the 4x2 picture is drawn 400x200 and ends 100 above and below the
    // centre: 20 is inside, 150 outside.
    for (const Case& c :
         {Case{"solid left half", false, {-100, 0}, shape}, Case{"clear right half", false, {100, 0}, under},
          Case{"fitted: solid left half", true, {-100, 20}, shape},
          Case{"fitted: above the drawn sprite", true, {-100, 150}, under}}) {
        SCOPED_TRACE(c.name);
        shape->SetPreserveAspect(c.preserveAspect);
        UiSystem::ForceUpdateCanvases();
        EXPECT_EQ(EventSystem::current()->RaycastTop(centre + c.offset), c.hit->gameObject());
    }
}

// Two buttons, each 200 wide, with a gap of 100 between them. Each state has its own tint, so one
// pixel tells it: white for normal, green highlighted, red pressed, blue disabled. A click appends
// the button's name, so clicks holds the order as well as the number.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"A", "B"}) {
            Image* image = Box(canvas, name, {name[0] == 'A' ? -150.0f : 150.0f, 0}, {200, 100});
            auto* button = image->gameObject()->AddComponent<Button>();
            ColorBlock colors;
            colors.pressedColor = Color::Red();
            colors.highlightedColor = Color::Green();
            colors.disabledColor = Color::Blue();
            button->SetColors(colors);
            button->onClick.AddListener([this, name] { clicks += name; });
        }
        host->Step();
    }
    std::string clicks;
};

TEST_F(ButtonTest, APressBelongsToWhereItStartedAndClicksOnlyWhenReleasedThere) {
    const glm::vec2 a = Design({-150, 0}), b = Design({150, 0}), empty = Design({0, 300});
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // down at the first, moves, up at the last
        const char* want;
    };
    for (const Case& c :
         {Case{"on A", {a, a}, "A"}, Case{"A to B", {a, b}, ""}, Case{"A, B, back to A", {a, b, a}, "A"},
          Case{"empty to A", {empty, a}, ""}, Case{"B", {b, b}, "B"}}) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        host->TouchDown(c.path.front());
        // The last point gets a move and then the release: A to B is down on A, move to B, up on
        // B.
        for (size_t i = 1; i < c.path.size(); ++i)
            host->TouchMove(c.path[i]);
        host->TouchUp(c.path.back());
        EXPECT_EQ(clicks, c.want);
    }
}

TEST_F(ButtonTest, PressedTintShowsWhileHeldOverTheButtonAndDisabledButtonsDoNotClick) {
    const glm::vec2 a = Design({-150, 0});
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::White()));
    host->TouchDown(a);
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::Red()));
    host->TouchMove(Design({0, 300}));
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::White())) << "held outside it";
    host->TouchMove(a);
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::Red()));
    host->TouchUp(a);
    // White and not green: a finger that has gone leaves no hover behind, unlike the mouse in the
    // next test.
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::White()));
    EXPECT_EQ(clicks, "A");

    host->Find("Canvas/A")->GetComponent<Button>()->SetInteractable(false);
    host->Tap(a);
    EXPECT_EQ(clicks, "A");
    EXPECT_TRUE(ColorNear(host->DesignPixel(a), Color::Blue()));
}

TEST_F(ButtonTest, TheMouseHighlightsOnHoverAndClicksWithItsLeftButton) {
    auto mouse = [this](InputEvent::Kind kind, glm::vec2 design, int button = 0) {
        Input::Enqueue(InputEvent::Mouse(kind, UiScriptDriver::DesignToScreen(design), button));
        host->Step();
    };
    const glm::vec2 b = Design({150, 0});
    mouse(InputEvent::Kind::MouseMove, b);
    EXPECT_TRUE(ColorNear(host->DesignPixel(b), Color::Green()));
    mouse(InputEvent::Kind::MouseDown, b, 1);  // the right button is not a touch
    mouse(InputEvent::Kind::MouseUp, b, 1);
    EXPECT_EQ(clicks, "");
    mouse(InputEvent::Kind::MouseDown, b);
    EXPECT_TRUE(ColorNear(host->DesignPixel(b), Color::Red()));
    mouse(InputEvent::Kind::MouseUp, b);
    EXPECT_EQ(clicks, "B");
    EXPECT_TRUE(ColorNear(host->DesignPixel(b), Color::Green())) << "still under the mouse";
    mouse(InputEvent::Kind::MouseMove, Design({0, 300}));
    EXPECT_TRUE(ColorNear(host->DesignPixel(b), Color::White()));
}

TEST_F(ButtonTest, AStillMouseFollowsTheScreenMovingUnderItAndLeavesWithTheWindow) {
    auto mouse = [this](InputEvent::Kind kind, glm::vec2 design) {
        Input::Enqueue(InputEvent::Mouse(kind, UiScriptDriver::DesignToScreen(design)));
        host->Step();
    };
    const glm::vec2 spot = Design({150, 250});
    mouse(InputEvent::Kind::MouseMove, spot);
    auto* b = host->Find("Canvas/B")->GetComponent<RectTransform>();
    b->SetAnchoredPosition({150, 250});
    // No mouse event is sent, so the hover has to be worked out again from the last known
    // position; the test allows two frames for it.
    host->Step();
    host->Step();
    EXPECT_TRUE(ColorNear(host->DesignPixel(spot), Color::Green())) << "moved under the still mouse";
    b->SetAnchoredPosition({150, 0});
    host->Step();
    host->Step();
    EXPECT_TRUE(ColorNear(host->DesignPixel(Design({150, 0})), Color::White())) << "moved away from it";
    b->SetAnchoredPosition({150, 250});
    host->Step();
    host->Step();
    mouse(InputEvent::Kind::MouseLeave, spot);
    host->Step();
    EXPECT_TRUE(ColorNear(host->DesignPixel(spot), Color::White())) << "the mouse left the window";
}

TEST_F(ButtonTest, ScriptedClicksReachButtonsByPath) {
    EXPECT_TRUE(host->Click("Canvas/B"));
    EXPECT_TRUE(host->Click("Canvas/A"));
    EXPECT_EQ(clicks, "BA");
    // A finger lands on whatever covers the button.
    Box(canvas, "Cover", {150, 0}, {300, 300});
    // True says that the object was found and tapped, not that it got the click: Cover spans x 0
    // to 300 and takes it, while A, ending at -50, stays free for the tap below.
    EXPECT_TRUE(host->Click("Canvas/B"));
    EXPECT_EQ(clicks, "BA");
    EXPECT_FALSE(host->Click("Canvas/Nothing"));
    EXPECT_TRUE(host->log().Contains("no object at \"Canvas/Nothing\"; \"Canvas\" holds A, B, Cover"));
    // Design points are from the top left of the 1920×1080 design.
    host->Tap({960 - 150, 540});
    EXPECT_EQ(clicks, "BAA");
}

TEST_F(UiTest, DraggingAButtonInAScrollViewScrollsWithoutClicking) {
    GameObject* view = Place(canvas, "View", {0, 0}, {600, 200});
    view->AddComponent<Mask>();
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // With inertia the content could glide on after the release, and the final position would not
    // be exact.
    scroll->inertia = false;
    GameObject* content = Place(view, "Content", {0, 0}, {1800, 200}, {0, 0.5f});
    RT(content)->SetPivot({0, 0.5f});
    scroll->content = RT(content);
    Image* image = Box(content, "Cell", {0, 0}, {200, 150});
    RT(image->gameObject())->SetPlacement({0, 0.5f}, {0, 0.5f}, {400, 0}, {200, 150});
    int clicks = 0;
    auto* button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    host->Step();
    const glm::vec2 cell = Design({-300 + 400, 0});

    // Under the threshold it is still a tap.
    host->TouchDown(cell);
    host->TouchMove(cell + glm::vec2(-5, 0));
    host->TouchUp(cell + glm::vec2(-5, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RT(content)->anchoredPosition().x, 0);

    host->TouchDown(cell);
    EXPECT_TRUE(button->isPointerDown());
    // Past the drag threshold, which lies between the 5 of the tap above and this 20. The scroll
    // view takes the pointer over and counts from here, so the later move to -250 shifts the
    // content by -250 + 20 = -230.
    host->TouchMove(cell + glm::vec2(-20, 0));
    EXPECT_FALSE(button->isPointerDown()) << "the drag took the press away";
    host->TouchMove(cell + glm::vec2(-250, 0));
    host->TouchUp(cell + glm::vec2(-250, 0));
    EXPECT_EQ(clicks, 1);
    // The content follows the finger from where the drag began.
    EXPECT_NEAR(RT(content)->anchoredPosition().x, -230, 0.01f);
}

TEST_F(UiTest, EventTriggerRunsAuthoredCallsOnPressAndReleaseWithThePointer) {
    // The spawned template carries a Recorder, so the type has to be known before Spawn.
    Recorder::Register();
    GameObject* quiz = host->Spawn("UI/Quiz", canvas);
    ASSERT_NE(quiz, nullptr);
    auto* trigger = quiz->Find("Option")->GetComponent<EventTrigger>();
    std::vector<glm::vec2> seen;
    trigger->AddListener(EventTrigger::TriggerType::PointerUp,
                         [&seen](const PointerEventData& p) { seen.push_back(p.position); });
    host->Step();
    // The option sits at the canvas centre; pressed there, dragged off and released elsewhere.
    host->TouchDown({960, 540});
    host->TouchMove({1200, 700});
    host->TouchUp({1300, 800});
    // A reference to the recorder's own list: later calls show up in it, and the listener below
    // adds to the same list, which makes the order visible.
    auto& calls = quiz->GetComponent<Recorder>()->calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"Took:Option", "Bump"}));
    ASSERT_EQ(seen.size(), 1u);
    // The release reaches the pressed option although the finger is far from it, with the point
    // where it was let go; pressPosition keeps the point of the press.
    EXPECT_TRUE(Near(seen[0], UiScriptDriver::DesignToScreen({1300, 800})));
    EXPECT_TRUE(Near(trigger->lastEvent().pressPosition, UiScriptDriver::DesignToScreen({960, 540})));

    // A button's authored calls run before the listeners added at run time.
    auto* done = quiz->Find("Done")->GetComponent<Button>();
    done->onClick.AddListener([&calls] { calls.push_back("listener"); });
    ASSERT_TRUE(host->Click("Canvas/Quiz(Clone)/Done"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Took:Option", "Bump", "Bump", "listener"}));
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

TEST_F(UiTest, APopupCanvasSpawnedFromATemplateCoversAndCatchesPressesByItsSortingOrder) {
    Image* under = Box(canvas, "Under", {0, 0}, {1920, 1080}, Color::Red());
    int underClicks = 0, popupClicks = 0;
    under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });
    // The lower canvas gets an order above zero and the popup is moved first in the hierarchy, so
    // only 50 against 10 can put the popup on top.
    canvas->GetComponent<Canvas>()->SetSortingOrder(10);
    GameObject* popup = host->Spawn("UI/Popup");
    ASSERT_NE(popup, nullptr);
    popup->Find("Panel")->GetComponent<Button>()->onClick.AddListener([&] { ++popupClicks; });
    // Spawned before the lower canvas in hierarchy terms would not matter: the order decides.
    popup->transform()->SetAsFirstSibling();
    host->Step();
    EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder(), 50);
    EXPECT_TRUE(ColorNear(host->DesignPixel({960, 540}), Color::Green()));
    // Outside the panel the popup's canvas neither hides nor blocks what lies beneath.
    EXPECT_TRUE(ColorNear(host->DesignPixel({50, 50}), Color::Red()));
    host->Tap({960, 540});
    host->Tap({50, 50});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

}  // namespace
}  // namespace tamsolo::test
