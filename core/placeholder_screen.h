#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// A screen whose own behaviour is still to come: it only closes, or leads home.
class PlaceholderScreen : public Component {
public:
    static void describe(Type<PlaceholderScreen>& t);

    /// Plays the cancel sound and removes the screen.
    void OnPress_Close();
    /// Plays the press sound and goes back to the main scene with the loading screen.
    void OnPress_Home();
};

}  // namespace tamsolo
