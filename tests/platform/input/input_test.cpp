/*
 * Drives input frame by frame and checks what game code would read from it. Events go into a
 * queue, either directly or through a ScriptedInput attached to an InputSystem, and processing a
 * frame turns them into touches, keys, mouse buttons, text and application hooks. Most state asked
 * for here describes the frame just processed, so a check has to come right after the frame it is
 * about. The later tests step a headless host instead of calling the frame processing themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/headless_host.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace tamsolo {
namespace {

using K = InputEvent::Kind;

// "Began@fingerId" per touch, in touch order, for the frame just processed.
std::string Touches() {
    // The index is the numeric value of TouchPhase, so this list must keep the enum's order.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const Touch& t : Input::touches()) {
        if (!out.empty()) out += " ";
        out += std::string(names[static_cast<int>(t.phase)]) + "@" + std::to_string(t.fingerId);
    }
    return out;
}

// Input belongs to the current world: each test (and each case of a table) starts from a new one.
class InputTest : public ::testing::Test {
protected:
    void NewWorld() {
        // The old world goes before the new one is built; a plain assignment would build the
        // second while the first still exists.
        world.reset();
        world = std::make_unique<World>();
    }
    std::unique_ptr<World> world = std::make_unique<World>();
    // Queues the events and then runs exactly one frame. An empty list still advances input, which
    // is how a test sees a touch turn Stationary or a held-back release arrive.
    static void Frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events)
            Input::Enqueue(e);
        Input::ProcessFrame(nullptr);
    }
    static InputEvent Down(int64_t src, glm::vec2 p = {10, 10}) {
        return InputEvent::Touch(K::TouchDown, src, p);
    }
    static InputEvent Move(int64_t src, glm::vec2 p) { return InputEvent::Touch(K::TouchMove, src, p); }
    static InputEvent Up(int64_t src, glm::vec2 p = {10, 10}) {
        return InputEvent::Touch(K::TouchUp, src, p);
    }
};

TEST_F(InputTest, TouchPhasesFollowTheFramesAndATapInsideOneFrameIsStillSeenDown) {
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> expected;  // Touches() after each frame
    };
    // In the reuse case source 100 gets id 0 and 200 gets id 1. Once 100 has ended, 300 takes id 0
    // but is listed after id 1, because the list follows the order in which touches began, not the
    // ids. A release that arrives in the same frame as its press waits for the next frame.
    const std::vector<Case> cases = {
        {"hold, move, lift",
         {{Down(7)}, {}, {Move(7, {20, 10})}, {Up(7, {20, 10})}, {}},
         {"Began@0", "Stationary@0", "Moved@0", "Ended@0", ""}},
        {"down and up between two frames", {{Down(7), Up(7)}, {}, {}}, {"Began@0", "Ended@0", ""}},
        {"moves before the first frame keep it Began",
         {{Down(7), Move(7, {30, 30})}, {}},
         {"Began@0", "Stationary@0"}},
        {"second finger takes the next id; a freed id is reused",
         {{Down(100)}, {Down(200)}, {Up(100)}, {}, {Down(300)}},
         {"Began@0", "Stationary@0 Began@1", "Ended@0 Stationary@1", "Stationary@1", "Stationary@1 Began@0"}},
        {"cancel", {{Down(5)}, {InputEvent::Touch(K::TouchCancel, 5, {1, 1})}}, {"Began@0", "Canceled@0"}},
        {"mouse left button is a touch; right button is not",
         {{InputEvent::Mouse(K::MouseDown, {5, 5}, 1)},
          {InputEvent::Mouse(K::MouseDown, {5, 5}, 0)},
          {InputEvent::Mouse(K::MouseMove, {9, 5})},
          {InputEvent::Mouse(K::MouseUp, {9, 5}, 0)}},
         {"", "Began@0", "Moved@0", "Ended@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Frame(c.frames[i]);
            EXPECT_EQ(Touches(), c.expected[i]) << "frame " << i;
        }
    }
}

TEST_F(InputTest, TouchPositionAndDeltaAreScreenPixels) {
    Frame({Down(1, {100, 200})});
    Frame({Move(1, {110, 190}), Move(1, {130, 180})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 180));
    // The delta covers the whole frame: from (100,200) to (130,180) is (30,-20), whereas the last
    // move alone would give (20,-10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -20));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, OutOfRangeTouchLogsAndReadsCanceled) {
    Log::Capture capture;
    // With no touches, index 0 is already out of range. The call still returns a readable touch
    // and logs, so the capture has to exist before it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(capture.Contains("GetTouch(0)"));
}

TEST_F(InputTest, KeysAndButtonsAreDownForExactlyOneFrame) {
    Frame({InputEvent::Key(K::KeyDown, KeyCode::Escape), InputEvent::Key(K::KeyUp, KeyCode::Escape),
           InputEvent::Mouse(K::MouseDown, {3, 4}, 0), InputEvent::Mouse(K::MouseUp, {3, 4}, 0)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Both releases came in the same frame as the presses and are held back, so this frame shows
    // the presses and the next one the releases.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(3, 4, 0));
    // A held key that repeats is not pressed again.
    Frame({InputEvent::Key(K::KeyDown, KeyCode::A)});
    Frame({InputEvent::Key(K::KeyDown, KeyCode::A)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    Frame({InputEvent::Typed("ab"), InputEvent::Typed("ç")});
    EXPECT_EQ(Input::inputString(), "abç");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(KeyNames, NamesAndCodesRoundTrip) {
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (const Case& c : {Case{"Escape", KeyCode::Escape}, Case{"back", KeyCode::Escape},
                          Case{"F1", KeyCode::F1}, Case{"f12", KeyCode::F12}, Case{"a", KeyCode::A},
                          Case{"Z", KeyCode::Z}, Case{"7", KeyCode::Alpha7}, Case{"Alpha0", KeyCode::Alpha0},
                          Case{"Enter", KeyCode::Return}, Case{"BACKSPACE", KeyCode::Backspace}}) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
        // Aliases need not return their own spelling: "back" gives Escape, and the name made for
        // Escape only has to lead to the same code again.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(c.key)), c.key) << c.name;
    }
    // F0 and F13 lie just outside F1 to F12, and "Alpha" lacks its digit. An unknown name gives an
    // empty optional, not some default key.
    for (const char* bad : {"", "F13", "F0", "Alpha", "Shift", "ab"})
        EXPECT_FALSE(KeyCodeFromName(bad).has_value()) << bad;
}

// Records the application hooks.
struct AppWatcher : Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST(InputSystemTest, ScriptedStepsArriveOneFrameEachAndFocusReachesComponents) {
    HeadlessHost host;
    InputSystem system(host.world());
    ScriptedInput script;
    system.AddSource(script);
    auto* watcher = host.world().CreateObject("W")->AddComponent<AppWatcher>();

    script.Tap({50, 60});
    script.PressKey(KeyCode::F1);
    script.TypeText("hi");
    // The tap takes two steps (down, up), the key press two and the text one, which makes five
    // frames.
    EXPECT_EQ(script.pending(), 5u);
    host.Step();
    EXPECT_EQ(Touches(), "Began@0");
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 60));
    host.Step();
    EXPECT_EQ(Touches(), "Ended@0");
    host.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    host.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    host.Step();
    EXPECT_EQ(Input::inputString(), "hi");
    EXPECT_TRUE(script.idle());

    // Space is held over a frame before focus goes, and no KeyUp is ever queued, so the last check
    // can pass only if the application events release it.
    Input::Enqueue(InputEvent::Key(K::KeyDown, KeyCode::Space));
    host.Step();
    Input::Enqueue(InputEvent::App(K::Focus, false));
    Input::Enqueue(InputEvent::App(K::Pause, true));
    Input::Enqueue(InputEvent::App(K::Pause, false));
    Input::Enqueue(InputEvent::App(K::Focus, true));
    host.Step();
    // All four events fall in one frame and must reach the component one by one in queue order,
    // not collapsed into the final state.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "a key held when focus went must not stick";
}

TEST(InputSystemTest, PressesOnAStaleScreenAreDroppedWithTheirMovesAndReleases) {
    HeadlessHost host;
    InputSystem system(host.world());
    bool stale = true;
    // The predicate is asked again in later frames, so it captures stale by reference; flipping
    // the variable below is what lets presses through.
    system.DropPressesWhile([&stale] { return stale; });
    // The tap that wakes the window, a mouse press and a key: only the key goes through.
    Input::Enqueue(InputEvent::Touch(K::TouchDown, 3, {10, 10}));
    Input::Enqueue(InputEvent::Mouse(K::MouseDown, {40, 50}));
    Input::Enqueue(InputEvent::Key(K::KeyDown, KeyCode::Space));
    host.Step();
    EXPECT_EQ(Touches(), "");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(40, 50, 0));  // the mouse still moved there
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    stale = false;  // drawn now: the rest of the dropped gestures finds nothing down
    Input::Enqueue(InputEvent::Touch(K::TouchMove, 3, {20, 20}));
    Input::Enqueue(InputEvent::Touch(K::TouchUp, 3, {20, 20}));
    Input::Enqueue(InputEvent::Mouse(K::MouseUp, {40, 50}));
    host.Step();
    EXPECT_EQ(Touches(), "");
    // The dropped press never set the button, so its late release must not report an up either.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A press on the screen as drawn gets through.
    Input::Enqueue(InputEvent::Touch(K::TouchDown, 4, {10, 10}));
    host.Step();
    EXPECT_EQ(Touches(), "Began@0");
}

TEST(InputSystemTest, DragReachesEveryPointAndEndsAtTheLastOverTheGivenTime) {
    HeadlessHost host;
    InputSystem system(host.world());
    ScriptedInput script;
    system.AddSource(script);
    // An L-shaped path of length 200 over 10 frames: the corner is passed at frame 5.
    script.Drag({{0, 0}, {100, 0}, {100, 100}}, 10 * host.frameTime(), host.frameTime());
    // One press, ten moves and one release make 12 steps, with each move covering 200 / 10 = 20
    // pixels of the path.
    EXPECT_EQ(script.pending(), 12u);
    std::vector<glm::vec2> seen;
    while (!script.idle()) {
        host.Step();
        seen.push_back(Input::GetTouch(0).position);
    }
    ASSERT_EQ(seen.size(), 12u);
    auto near = [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 1e-3f; };
    EXPECT_TRUE(near(seen[0], {0, 0}));
    EXPECT_TRUE(near(seen[5], {100, 0}));
    // Step 8 is 160 along the path: 100 to the corner and 60 up the second leg.
    EXPECT_TRUE(near(seen[8], {100, 60}));
    // The end point is compared exactly, as the last move must land on it and not on a rounded
    // interpolation.
    EXPECT_EQ(seen[10], glm::vec2(100, 100));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace tamsolo
