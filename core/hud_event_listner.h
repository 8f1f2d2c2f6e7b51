#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

class Text;

/// The in-game overlay: pause and settings buttons, a play button, a countdown, an objective text and
/// steering arrows whose state is kept in process-wide flags.
class HUDEventListner : public Component {
public:
    static void describe(Type<HUDEventListner>& t);

    /// Pause and settings: shown while an activity or a level runs.
    Ref<GameObject> gameButtons;
    Ref<GameObject> playBtn;
    Ref<GameObject> ControlsPanel;
    Ref<GameObject> countdownPanel;
    Ref<Text> objectiveTxt;
    static inline bool runCar = false;
    static inline int steerCar = 0;

    void OnEnable() override;
    void Update() override;

    void Press_Pause();
    void Press_Settings();
    void Press_Play();
    void EnableCountdown();
    void SetObjectiveTxt(std::string _val);
    void Press_Left();
    void Press_Right();
    void Release_SteerArrow();
    void DestroyHud();
};

}  // namespace tamsolo
