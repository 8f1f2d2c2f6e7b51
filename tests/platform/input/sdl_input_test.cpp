/*
 * Feeds made-up SDL events to the input backend and checks what the engine's Input then reports.
 * Most tests push events into SDL's real queue, let Poll drain it and let ProcessFrame turn the
 * result into that frame's touches, keys and text; a few hand an event straight to Handle. Window,
 * text input and gamepad tests also cover what the backend keeps between frames. Screen positions
 * change on the way from SDL's top-left origin to a bottom-left one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"

namespace tamsolo {
namespace {

// A hidden 800×600 window on SDL's dummy video driver.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Comes before SDL starts, because some hints are read only during initialisation.
        SdlInput::ConfigureHints();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        input = std::make_unique<SdlInput>(window);
    }
    // Exists before SetUp runs. Declared ahead of input, it is also destroyed after it, since
    // members go in reverse order.
    World world;  // input belongs to a world
    // Takes things down in the reverse of SetUp: the input was built on the window, and the window
    // needs the video subsystem. SetUp may have stopped early, hence the check for a null window.
    void TearDown() override {
        input.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Plays one whole frame. A failed push leaves this helper alone, not the calling test, because
    // ASSERT returns from the function it stands in.
    void Frame(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        input->Poll();
        Input::ProcessFrame(nullptr);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Mouse positions are in pixels from the top left. `which` names the mouse; SDL_TOUCH_MOUSEID
    // there marks an event that SDL made from a finger.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Fills in just the key code; the scancode and modifiers stay zero.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, FingersBecomeScreenPixelsFromTheBottomLeft) {
    // x is 0.25 * 800 = 200 and y is (1 - 0.25) * 600 = 450. SDL's finger id can be a huge 64-bit
    // number; the engine reports the small id 0 for it.
    Frame({Finger(SDL_FINGERDOWN, 981234567890LL, 0.25f, 0.25f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).type, TouchType::Direct);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 450);
    // The same SDL id has to find its touch again, so it counts as a move and not as a second
    // finger. A y of 1.0 is the bottom edge and becomes 0.
    Frame({Finger(SDL_FINGERMOTION, 981234567890LL, 0.5f, 1.0f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0);
    Frame({Finger(SDL_FINGERUP, 981234567890LL, 0.5f, 1.0f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, MouseIsTouchZeroButMouseEventsMadeFromFingersAreDropped) {
    // The finger behind such an event already arrives as a touch of its own, so accepting this one
    // too would count it twice.
    Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 100)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).type, TouchType::Mouse);
    // y is turned over: 600 - 100 = 500.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 500));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 500, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, AWindowUncoveredRestoredResizedOrFocusedAsksForARedrawOnce) {
    const std::pair<Uint8, bool> cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},      {SDL_WINDOWEVENT_RESTORED, true},
        {SDL_WINDOWEVENT_SHOWN, true},        {SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_MAXIMIZED, true},
        {SDL_WINDOWEVENT_MOVED, false},       {SDL_WINDOWEVENT_FOCUS_LOST, false},
    };
    for (auto [what, redraw] : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // Goes past the queue, so window events from SDL itself cannot mix with the one under
        // test.
        input->Handle(e);
        EXPECT_EQ(input->TakeRedrawRequest(), redraw) << "window event " << int(what);
        // Taking the request also clears it, so one event leads to one redraw.
        EXPECT_FALSE(input->TakeRedrawRequest()) << "once: window event " << int(what);
    }
}

TEST_F(SdlInputTest, KeysTextAndQuit) {
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_F1), Key(SDL_KEYDOWN, SDLK_q)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    // The Back key of a phone acts as Escape and the keypad's Enter as Return; a key the engine
    // has no code for becomes None.
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_CAPSLOCK), KeyCode::None);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two bytes in UTF-8, so the text has to come through whole and not cut to one byte per
    // character.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    input->Handle(text);
    Input::ProcessFrame(nullptr);
    EXPECT_EQ(Input::inputString(), "é");

    EXPECT_FALSE(input->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({quit});
    EXPECT_TRUE(input->quitRequested());
}

// The wish is only noted when it is set; it is Poll that switches SDL's text input on or off, so
// each change needs one before the check.
TEST_F(SdlInputTest, TextInputFollowsWhatInputFieldsWant) {
    input->Poll();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Input::SetTextInputWanted(true);
    input->Poll();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Input::SetTextInputWanted(false);
    input->Poll();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// A virtual pad on SDL's own joystick driver: plugged in while the app runs, pressed, moved and pulled out.
TEST_F(SdlInputTest, AGamepadPluggedInWhileRunningActsAsTheArrowsReturnAndBack) {
    // The hidden test window never has focus, and SDL drops a pad's events for a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Shifting 1 by n and subtracting 1 sets the lowest n bits, for example (1 << 3) - 1 = 7. This
    // declares every button present, and the next line does so for the axes.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);  // to set its state; the app opens its own
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // No input yet: this frame lets the backend see the arrival of the new pad and open it.
    Frame({});
    EXPECT_EQ(input->gamepads(), 1);

    struct Case {
        const char* what;
        int button;  // or -1 for the stick's x axis
        // Runs from -32768 to 32767, so the 30000 used below is about nine tenths of the way out.
        Sint16 axis;
        KeyCode key;
    };
    for (const Case& c : {Case{"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, KeyCode::RightArrow},
                          Case{"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, KeyCode::UpArrow},
                          Case{"A", SDL_CONTROLLER_BUTTON_A, 0, KeyCode::Return},
                          Case{"B", SDL_CONTROLLER_BUTTON_B, 0, KeyCode::Escape},
                          Case{"stick left", -1, -30000, KeyCode::LeftArrow},
                          Case{"stick right", -1, 30000, KeyCode::RightArrow}}) {
        if (c.button >= 0)
            SDL_JoystickSetVirtualButton(stick, c.button, 1);
        else
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.axis);
        // The virtual setters only store the state; this update turns it into the events that the
        // next frame reads.
        SDL_JoystickUpdate();
        Frame({});
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.what;
        if (c.button >= 0)
            SDL_JoystickSetVirtualButton(stick, c.button, 0);
        else
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickUpdate();
        // Gives the release two frames to come through before the key is checked.
        Frame({});
        Frame({});
        EXPECT_FALSE(Input::GetKey(c.key)) << c.what << " let go";
    }

    // Pulled out while the stick is held: the arrow it held is let go.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickUpdate();
    Frame({});
    // Makes sure the arrow really is down first; otherwise the last check would pass with nothing
    // to let go.
    ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // Closes the test's own handle before the device goes; the backend has to notice the loss of
    // its own.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Frame({});
    Frame({});
    EXPECT_EQ(input->gamepads(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

}  // namespace
}  // namespace tamsolo
