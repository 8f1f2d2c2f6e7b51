#pragma once

#include <optional>
#include <string_view>

namespace tamsolo {

/// Keyboard keys. Values follow the ASCII code where a key has one (Escape is 27, letters are the lower
/// case codes), so authored data and logs can name a key by its number as well.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  ///< also the phone's back key
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};

/// The key named `name`, case-insensitively: "Escape" (or "Back"), "F1", "A", "7" or "Alpha7",
/// "Return" (or "Enter"), "Backspace", "Space", "LeftArrow"...; empty for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The key's own name ("Escape", "A", "Alpha7"); "None" for keys without one.
std::string_view KeyCodeName(KeyCode key);

}  // namespace tamsolo
