#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "platform/input/key_code.h"

namespace tamsolo {

/// One raw happening that an input source reports; Input turns a frame's worth of them into its state.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseLeave,  ///< the mouse left the window
        KeyDown,
        KeyUp,
        Text,
        Focus,  ///< flag: the window gained (true) or lost (false) focus
        Pause,  ///< flag: the app went to the background / was minimised (true) or came back (false)
    };

    Kind kind = Kind::MouseMove;
    int64_t source = 0;        ///< the source's own finger id (touches only)
    glm::vec2 position{0, 0};  ///< screen pixels, origin bottom left (touches and mouse)
    int button = 0;            ///< 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    std::string text;  ///< typed text, UTF-8
    bool flag = false;

    static InputEvent Touch(Kind kind, int64_t source, glm::vec2 position) {
        InputEvent e;
        e.kind = kind;
        e.source = source;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(Kind kind, glm::vec2 position, int button = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = position;
        e.button = button;
        return e;
    }
    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent App(Kind kind, bool flag) {
        InputEvent e;
        e.kind = kind;
        e.flag = flag;
        return e;
    }
};

}  // namespace tamsolo
