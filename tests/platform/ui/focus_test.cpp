/*
 * Drives a focus ring over a screen of buttons with simulated keys, touches and timed frames, and
 * checks where the focus lands and which buttons get pressed. Input goes in through the host,
 * which runs it against the live UI; results come back from the focus navigator, from the names
 * the button listeners append to a shared list, and in one test from drawn pixels. Frames must be
 * stepped after building or destroying objects, so that the navigator works on the current layout.
 * The last test builds its own scrolling strip on the plain base fixture.
 */
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// A small settings button in the top band over two rows of three big cells, as the main menu has.
class FocusTest : public UiTest {
protected:
    // The base set-up must run first, since the buttons go on its canvas. Positions count from the
    // canvas centre with y up, so row 1, column 2 gives Cell5 at (500, -250).
    void SetUp() override {
        UiTest::SetUp();
        // Spans x 740 to 860, while Cell2 below ends at 680: moving up from Cell2 has to find a
        // target that shares no column with it.
        AddButton(canvas, "Settings", {800, 440}, {120, 120});
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                AddButton(
                    canvas, "Cell" + std::to_string(row * 3 + col),
                    {-500.0f + 500.0f * static_cast<float>(col), 150.0f - 400.0f * static_cast<float>(row)},
                    {360, 300});
        host->Step();
    }

    // The listener copies the name, so each press appends its button's name to `pressed` and the
    // list keeps the order of presses.
    Button* AddButton(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        Image* image = Box(parent, name, at, size, Color(0.3f, 0.5f, 0.9f));
        Button* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }

    FocusNavigator& focus() { return host->ui().focus(); }
    // A null focus becomes "none", so tests can compare names without dereferencing nothing.
    std::string Focused() { return focus().focused() ? focus().focused()->name : "none"; }
    void Key(KeyCode key) { host->PressKey(key); }
    // Shift goes down before Tab and comes up after it, so Tab arrives while shift is held; one
    // input run then handles the whole sequence.
    void ShiftTab() {
        host->input().KeyDown(KeyCode::LeftShift);
        host->input().PressKey(KeyCode::Tab);
        host->input().KeyUp(KeyCode::LeftShift);
        host->RunInput();
    }
    std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (GameObject* o : objects)
            out.push_back(o->name);
        return out;
    }

    std::vector<std::string> pressed;
};

TEST_F(FocusTest, TargetsAreInLayoutOrderAndTheFirstKeyShowsTheMainThing) {
    EXPECT_EQ(Names(focus().Targets()),
              (std::vector<std::string>{"Settings", "Cell0", "Cell1", "Cell2", "Cell3", "Cell4", "Cell5"}));
    EXPECT_FALSE(focus().ringShown());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Cell0") << "the first key lands on the first big cell, not the small top button";
    EXPECT_TRUE(focus().ringShown());
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, KeysMoveTheFocusAsTheyPointAndTabWalksTheOrder) {
    struct Step {
        KeyCode key;
        bool shift;
        const char* expected;
    };
    Key(KeyCode::Tab);  // shows the ring on Cell0
    // Each step starts where the previous one ended, so the order of rows matters. The second
    // Right on Cell5 stays put at the edge, while Tab wraps: shift+Tab from Settings, the first
    // target, goes to Cell5, the last.
    for (const Step& s :
         {Step{KeyCode::RightArrow, false, "Cell1"}, Step{KeyCode::DownArrow, false, "Cell4"},
          Step{KeyCode::RightArrow, false, "Cell5"}, Step{KeyCode::RightArrow, false, "Cell5"},
          Step{KeyCode::UpArrow, false, "Cell2"}, Step{KeyCode::UpArrow, false, "Settings"},
          Step{KeyCode::Tab, false, "Cell0"}, Step{KeyCode::Tab, true, "Settings"},
          Step{KeyCode::Tab, true, "Cell5"}, Step{KeyCode::LeftArrow, false, "Cell4"}}) {
        if (s.shift)
            ShiftTab();
        else
            Key(s.key);
        EXPECT_EQ(Focused(), s.expected)
            << "after key " << static_cast<int>(s.key) << (s.shift ? " with shift" : "");
    }
}

TEST_F(FocusTest, ReturnAndSpacePressTheFocusedButtonAndADisabledOneIsSkipped) {
    host->Find("Canvas/Cell1")->GetComponent<Button>()->SetInteractable(false);
    Key(KeyCode::Return);  // shows the ring, presses nothing
    EXPECT_TRUE(pressed.empty());
    Key(KeyCode::Return);
    // Cell1 is disabled, so Right from Cell0 passes over it and Space presses Cell2.
    Key(KeyCode::RightArrow);
    Key(KeyCode::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Cell0", "Cell2"}));
}

TEST_F(FocusTest, ADialogOnTopHoldsTheFocusAndClosingItGivesItBack) {
    Key(KeyCode::Tab);
    Key(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "Cell1");
    GameObject* dialog = MakeCanvas("Dialog", 10);
    Box(dialog, "Shade", {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.5f));
    AddButton(dialog, "Close", {0, 0}, {240, 240});
    host->Step();
    EXPECT_EQ(Names(focus().Targets()), std::vector<std::string>{"Close"}) << "nothing under the shade";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Close");
    Key(KeyCode::Return);
    // The listener only records the press, so the test removes the dialog itself and then steps
    // frames for the removal to take effect.
    Destroy(dialog);
    host->Step(2);
    EXPECT_EQ(Focused(), "Cell1") << "the focus comes back to where it was";
    EXPECT_TRUE(focus().ringShown());
    EXPECT_EQ(pressed, std::vector<std::string>{"Close"});
}

TEST_F(FocusTest, ATouchHidesTheRingAndTheRingIsDrawnAroundTheFocus) {
    Key(KeyCode::Tab);
    const Rect cell = focus().FocusedRect();
    ASSERT_GT(cell.width, 0);
    host->Step(200);  // past the pulse: the ring holds still
    // Just outside the cell's left edge, half way up (window pixels from the top left).
    const int x = static_cast<int>(cell.x) - 12, y = 1080 - static_cast<int>(cell.center().y);
    const Color ring = host->Pixel(x, y);
    // The button's own fill is blue with red 0.3, so these bounds cannot be met by sampling the
    // cell instead of the ring.
    EXPECT_GT(ring.r, 0.8f);
    EXPECT_GT(ring.g, 0.6f);
    EXPECT_LT(ring.b, 0.3f);
    // Cell5 ends at x 1640 and y 940 from the top left, so this point is clear of every button.
    host->Tap({1700, 1000});  // on nothing
    EXPECT_FALSE(focus().ringShown());
    host->Step();
    EXPECT_LT(host->Pixel(x, y).r, 0.5f) << "the ring is gone after a touch";
}

TEST_F(FocusTest, ClaimedArrowsAreLeftToTheScreen) {
    Key(KeyCode::Tab);
    focus().ClaimArrows();
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Cell0");
    // The claim lasts until it is released; the same key that did nothing before now moves the
    // focus.
    focus().ReleaseArrows();
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Cell1");
}

// Switch access: one switch (Space) presses while the focus steps by itself; with two, Space steps and
// Return presses, and nothing moves by itself.
TEST_F(FocusTest, OneSwitchScansByItselfAndPressesTwoSwitchesStepAndPress) {
    focus().SetScan(FocusNavigator::Scan::OneSwitch, 1);
    EXPECT_EQ(Focused(), "none");
    // The extra 0.05 s puts the checks just after each one-second step, so rounding down to whole
    // frames does not leave them short of it.
    host->Step(static_cast<int>(1.05f / host->frameTime()));
    EXPECT_EQ(Focused(), "Cell0") << "the first step shows the main thing";
    host->Step(static_cast<int>(1.0f / host->frameTime()));
    EXPECT_EQ(Focused(), "Cell1");
    Key(KeyCode::Space);
    EXPECT_EQ(pressed, std::vector<std::string>{"Cell1"});
    Key(KeyCode::Return);  // not the switch: nothing is pressed
    EXPECT_EQ(pressed, std::vector<std::string>{"Cell1"});

    focus().SetScan(FocusNavigator::Scan::TwoSwitches, 1);
    // Read instead of assumed, because the test only needs to know whether the focus changes.
    // Three seconds would be several steps in the one-switch mode.
    const std::string before = Focused();
    host->Step(static_cast<int>(3.0f / host->frameTime()));
    EXPECT_EQ(Focused(), before) << "two switches: the focus waits for the first";
    Key(KeyCode::Space);
    EXPECT_NE(Focused(), before);
    const std::string stepped = Focused();
    Key(KeyCode::Return);
    // The list still holds Cell1 from the first half, so only its last entry is compared.
    EXPECT_EQ(pressed.back(), stepped);

    // A screen that takes the switch (tracing) holds the scan still.
    focus().SetScan(FocusNavigator::Scan::OneSwitch, 1);
    focus().ClaimPress();
    const std::string held = Focused();
    host->Step(static_cast<int>(3.0f / host->frameTime()));
    EXPECT_EQ(Focused(), held);
    focus().ReleasePress();
}

// A 600-wide view over a strip of six 200-wide buttons: the arrows reach the hidden ones and scroll them in.
TEST_F(UiTest, FocusScrollsAViewToTheButtonItReaches) {
    GameObject* view = Place(canvas, "View", {0, 0}, {600, 200});
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* strip = Place(view, "Content", {0, 0}, {1500, 200}, {0, 0.5f});
    // Anchor and pivot both sit at the left middle, so the strip starts level with the view's left
    // edge and scrolling moves it towards negative x.
    RT(strip)->SetPivot({0, 0.5f});
    scroll->content = RT(strip);
    for (int i = 0; i < 6; ++i) {
        // Centres are 250 apart: Item1 covers 275 to 475 and fits the 600-wide view, Item2 covers
        // 525 to 725 and is the first that needs scrolling.
        GameObject* b = Place(strip, "Item" + std::to_string(i), {125.0f + 250.0f * static_cast<float>(i), 0},
                              {200, 180}, {0, 0.5f});
        b->AddComponent<Image>();
        b->AddComponent<Button>();
    }
    host->Step();
    FocusNavigator& focus = host->ui().focus();
    EXPECT_EQ(focus.Targets().size(), 6u) << "hidden items of a view that can be touched count";
    // Brings up the ring on Item0, so the first Right in the loop reaches Item1.
    host->PressKey(KeyCode::Tab);
    const Rect viewRect = RT(view)->WorldRect();
    for (int i = 1; i < 6; ++i) {
        host->PressKey(KeyCode::RightArrow);
        host->Step();
        ASSERT_EQ(focus.focused()->name, "Item" + std::to_string(i));
        const Rect item = focus.FocusedRect();
        // Both edges are checked, so an item must be wholly in view; half a unit is allowed for
        // rounding.
        EXPECT_GE(item.x, viewRect.x - 0.5f) << "Item" << i;
        EXPECT_LE(item.xMax(), viewRect.xMax() + 0.5f) << "Item" << i;
    }
}

}  // namespace
}  // namespace tamsolo::test
