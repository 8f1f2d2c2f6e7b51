#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The pause menu: while it exists game time stands still and every channel is paused and silent; play
/// (or the back key) goes on, restart begins again, home leads to the main menu. However it goes, time and
/// sound come back.
class PauseMenuEventListner : public Component {
public:
    static void describe(Type<PauseMenuEventListner>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Press_Play();
    /// In the kids world the level starts over; in the main scene the running activity does.
    void Press_Restart();
    void Press_Home();

private:
    void Resume();
    bool paused_ = false;
};

}  // namespace tamsolo
