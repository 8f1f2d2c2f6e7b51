#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <utility>

#include "platform/input/input_source.h"
#include "platform/input/key_code.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace tamsolo {

/// Input from SDL's event queue, read once per frame. Mouse and window coordinates are turned into screen
/// pixels (origin bottom left) of the window's drawable; finger positions, which SDL gives as 0..1 of the
/// window, likewise. SDL's own emulation between mouse and touch is switched off both ways, and mouse
/// events that SDL makes from fingers are dropped, so one finger is never seen twice.
///
/// Gamepads (SDL's game controller API, plugged in before or while the app runs) act as the keys the
/// focus and the steering read: the d-pad and the left stick are the arrows, A is Return, B the back key
/// (Escape), Start is Return too.
class SdlInput : public InputSource {
public:
    /// `window` gives the pixel size for coordinates; without one the size set by SetScreenSize is used.
    /// SDL's event subsystem is started (and stopped again with this object).
    explicit SdlInput(SDL_Window* window = nullptr);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Sets SDL's hints for mouse and touch emulation; call before SDL_Init for them to reach every driver.
    static void ConfigureHints();

    void Poll() override;
    /// Turns one SDL event into input events (Poll does this for each event in the queue).
    void Handle(const SDL_Event& event);

    /// True once the window was closed or the system asked the app to quit; the app loop reads it.
    bool quitRequested() const { return quitRequested_; }
    /// True once after the window was uncovered, shown, restored, resized or focused: its pixels may be
    /// gone, so the next frame must be drawn whatever changed.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }
    void ClearQuitRequest() { quitRequested_ = false; }

    void SetScreenSize(glm::ivec2 size) { fallbackSize_ = size; }

    /// The key for an SDL key code (SDL_Keycode); KeyCode::None for keys this app does not name.
    static KeyCode TranslateKey(int sdlKey);
    /// The key a gamepad button stands for (SDL_GameControllerButton); KeyCode::None for the others.
    static KeyCode TranslateButton(int sdlButton);
    /// How many gamepads are open.
    int gamepads() const { return static_cast<int>(pads_.size()); }

private:
    glm::ivec2 PixelSize() const;
    glm::vec2 FromWindowPoint(int x, int y) const;
    void StickMoved(int axis, int value);
    void PadKey(KeyCode key, bool down);
    void ClosePads();

    SDL_Window* window_;
    glm::ivec2 fallbackSize_{1920, 1080};
    bool quitRequested_ = false;
    bool redrawRequested_ = false;
    bool paused_ = false;
    bool textInputOn_ = false;
    bool padsOn_ = false;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    // The arrow each stick axis holds down now (None when centred), x then y.
    KeyCode stickKey_[2] = {KeyCode::None, KeyCode::None};
};

}  // namespace tamsolo
