/*
 * Turns SDL's events into InputEvents queued on Input, and into flags of this object for quitting
 * and redrawing. Poll first matches SDL's text input to what Input wants, then drains the queue
 * through Handle, which converts positions to bottom-left pixels and keys to KeyCode. Gamepads
 * have no event kind of their own: buttons and the left stick become key presses through PadKey.
 * Queued events take effect at the next Input::ProcessFrame, so Poll has to run before it to count
 * in the same frame.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace tamsolo {

// A subsystem that fails to start is logged and the object is still built. Without the gamepad
// subsystem, mouse, touch and keyboard go on working.
SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    ConfigureHints();
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        Log::Error(std::string("SDL events could not start: ") + SDL_GetError());
    // Typed text only flows while an input field asks for it (on a phone this is the on-screen keyboard).
    SDL_StopTextInput();
    // Pads already plugged in arrive as "added" events, like those plugged in later.
    padsOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsOn_) Log::Info(std::string("gamepads are not read: ") + SDL_GetError());
}

// Pads are closed while their subsystem still runs. SDL counts subsystem starts, so the gamepad
// quit is made only if its start succeeded.
SdlInput::~SdlInput() {
    ClosePads();
    if (padsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInput::ClosePads() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    // Emptied so that no closed handle stays behind to be found or closed again.
    pads_.clear();
}

// Gives pad buttons the keys that menus and play already read: the d-pad as arrows, A and Start as
// Return, B as Escape. Other buttons give None, which PadKey drops.
KeyCode SdlInput::TranslateButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

// Ignoring None here lets callers pass an unmapped button, or a stick at rest, without checking
// first.
void SdlInput::PadKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    Input::Enqueue(InputEvent::Key(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key));
}

// Treats one stick axis (0 is x, 1 is y) as a pair of arrow keys of which at most one is held. On
// axis 0 from rest, 20000 presses RightArrow, 12000 lies between the thresholds and keeps it, and
// 10000 releases it.
void SdlInput::StickMoved(int axis, int value) {
    // Past half way the stick holds its arrow; back under a third it lets go, so a shaky thumb does not
    // flicker between the two.
    constexpr int kPress = 16384, kRelease = 10923;
    // A reference, so the assignment at the end updates the member that the next call compares
    // with.
    KeyCode& held = stickKey_[axis];
    KeyCode want = held;
    if (value <= -kPress)
        want = axis == 0 ? KeyCode::LeftArrow : KeyCode::UpArrow;  // SDL's y grows downwards
    else if (value >= kPress)
        want = axis == 0 ? KeyCode::RightArrow : KeyCode::DownArrow;
    else if (value > -kRelease && value < kRelease)
        want = KeyCode::None;
    // SDL reports every small movement of the stick; only a change of arrow may queue key events.
    if (want == held) return;
    // The old arrow goes up before the new one goes down, so a flick from left to right never
    // holds both. At rest either side is None and queues nothing.
    PadKey(held, false);
    PadKey(want, true);
    held = want;
}

// The first two hints stop SDL from making mouse events out of touches and touches out of mouse
// events. Input already lets the left button act as a touch, so with SDL's copies one press would
// arrive twice.
void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key arrives as a key, not a quit
}

void SdlInput::Poll() {
    // SDL is called only when the wish has changed, not every frame; textInputOn_ remembers what
    // it was last told.
    if (Input::textInputWanted() != textInputOn_) {
        textInputOn_ = Input::textInputWanted();
        if (textInputOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event event;
    // Empties the whole queue, so everything that has arrived by now belongs to this frame.
    while (SDL_PollEvent(&event))
        Handle(event);
}

// The drawable size in pixels, which can differ from the window's size on a high-density display.
// The fallback serves when there is no window or SDL reports an empty size.
glm::ivec2 SdlInput::PixelSize() const {
    if (!window_) return fallbackSize_;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w > 0 && h > 0 ? glm::ivec2{w, h} : fallbackSize_;
}

// Converts SDL's mouse point (window units, origin top left, y down) to Input's pixels. In a
// 400x300 window with 800x600 pixels the scale is 2, so (100, 50) becomes (200, 600 - 100) = (200,
// 500).
glm::vec2 SdlInput::FromWindowPoint(int x, int y) const {
    glm::ivec2 pixels = PixelSize();
    glm::vec2 scale{1, 1};
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A window of zero size would divide by zero; the scale then stays 1.
        if (w > 0 && h > 0)
            scale = {static_cast<float>(pixels.x) / static_cast<float>(w),
                     static_cast<float>(pixels.y) / static_cast<float>(h)};
    }
    return {static_cast<float>(x) * scale.x, static_cast<float>(pixels.y) - static_cast<float>(y) * scale.y};
}

namespace {
// SDL numbers the middle button before the right one, while InputEvent has right as 1 and middle
// as 2, so the number can't be passed on by arithmetic. Extra buttons give -1, which Handle skips.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// Handles a single SDL event. Quit and redraw only set flags here, for the owner to act on; the
// rest goes to Input's queue in the order SDL delivered it.
void SdlInput::Handle(const SDL_Event& event) {
    using K = InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        // The renderer has lost what its textures or targets held, so the picture has to be drawn
        // anew.
        case SDL_RENDER_DEVICE_RESET:
            redrawRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    redrawRequested_ = true;
                    Input::Enqueue(InputEvent::App(K::Focus, true));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Input::Enqueue(InputEvent::App(K::Focus, false));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising, hiding and going to the background can all report the same
                    // pause. paused_ lets through only the first, and only the first return after
                    // it, so Input sees strict pairs.
                    if (!paused_) Input::Enqueue(InputEvent::App(K::Pause, true));
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    // SDL gives no point with a leave event, so the position is just filled with
                    // zeros.
                    Input::Enqueue(InputEvent::Mouse(K::MouseLeave, {0, 0}));
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    redrawRequested_ = true;
                    if (paused_) Input::Enqueue(InputEvent::App(K::Pause, false));
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The window's pixels may be gone: draw again even if nothing changed.
                    redrawRequested_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) Input::Enqueue(InputEvent::App(K::Pause, true));
            paused_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) Input::Enqueue(InputEvent::App(K::Pause, false));
            paused_ = false;
            break;
        case SDL_MOUSEMOTION:
            // A mouse event that SDL made from a touch is skipped; the finger events already carry
            // it.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::Enqueue(InputEvent::Mouse(K::MouseMove, FromWindowPoint(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            Input::Enqueue(InputEvent::Mouse(event.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp,
                                             FromWindowPoint(event.button.x, event.button.y), button));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            glm::ivec2 size = PixelSize();
            // Finger positions come as fractions of the window from the top left, so they scale by
            // the pixel size directly. On 1000x2000 pixels, (0.25, 0.1) becomes (250, 1800).
            glm::vec2 position{event.tfinger.x * static_cast<float>(size.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(size.y)};
            K kind = event.type == SDL_FINGERDOWN ? K::TouchDown
                     : event.type == SDL_FINGERUP ? K::TouchUp
                                                  : K::TouchMove;
            Input::Enqueue(InputEvent::Touch(kind, static_cast<int64_t>(event.tfinger.fingerId), position));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; only the first counts as a press. Typed
            // characters come separately through SDL_TEXTINPUT.
            if (event.key.repeat) break;
            KeyCode key = TranslateKey(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            Input::Enqueue(InputEvent::Key(event.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, key));
            break;
        }
        case SDL_TEXTINPUT:
            // The text is copied into the event's string, since SDL's buffer belongs to this SDL
            // event.
            Input::Enqueue(InputEvent::Typed(event.text.text));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // In an added event `which` is a device index, but later events name the pad by
                // its instance id, so the map is keyed by that id.
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (!pads_.emplace(id, pad).second) {
                    SDL_GameControllerClose(pad);  // opened twice: SDL counts opens
                } else {
                    const char* name = SDL_GameControllerName(pad);
                    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id. A pad that was never opened is not in the map and
            // is passed over.
            if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // Whatever it held is let go, or the plane would turn for ever.
                for (int axis = 0; axis < 2; ++axis)
                    StickMoved(axis, 0);
                Log::Info("gamepad disconnected");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadKey(TranslateButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick steers; the other axes are ignored. Both axes are tracked apart,
            // so a diagonal holds two arrows.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickMoved(0, event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickMoved(1, event.caxis.value);
            break;
        default:
            break;
    }
}

// Letters and digits need no table, because SDL and KeyCode both use their ASCII codes. Keys with
// no counterpart give None, and Handle drops them.
KeyCode SdlInput::TranslateKey(int sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<KeyCode>(sdlKey);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<KeyCode>(sdlKey);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back key
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace tamsolo
