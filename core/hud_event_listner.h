#pragma once

#include "platform/engine/component.h"
#include "platform/engine/world_static.h"

namespace tamsolo {

class Text;

/// The in-game overlay: pause and settings buttons, a play button, a countdown, an objective text and
/// steering arrows whose state the world keeps (runCar, steerCar).
class HUDEventListner : public Component {
public:
    static void describe(Type<HUDEventListner>& t);

    /// Pause and settings: shown while an activity or a level runs.
    Ref<GameObject> gameButtons;
    Ref<GameObject> playBtn;
    Ref<GameObject> ControlsPanel;
    Ref<GameObject> countdownPanel;
    Ref<Text> objectiveTxt;
    static inline WorldStatic<bool, struct HudRunCarSlot> runCar{false};
    static inline WorldStatic<int, struct HudSteerCarSlot> steerCar{0};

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
