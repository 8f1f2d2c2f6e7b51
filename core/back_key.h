#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The back key (Escape, the phone's back) goes to one screen only: the one that asked for it last and
/// is still open. A press is taken once per frame, so a dialog that closes on it never lets the screen
/// below open a second copy in the same frame. The screens and the taken press are the current world's.
class BackKey {
public:
    /// Puts `screen` on top (again): it now receives the back key.
    static void Push(Component* screen);
    static void Remove(const Component* screen);
    /// True once per press: the back key went down in this frame, nobody took it yet, and `screen` is the
    /// top open screen. The press is then taken.
    static bool PressedFor(const Component* screen);
};

}  // namespace tamsolo
