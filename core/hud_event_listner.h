#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/world_static.h"
#include "platform/ui/rect.h"

namespace tamsolo {

class Image;
class RectTransform;
class SpriteRenderer;
class Text;

/// The in-game overlay: pause and settings buttons, a play button, a countdown, an objective text and
/// steering arrows whose state the world keeps (runCar, steerCar), and in a kids-world level a picture count
/// of what is left to collect.
class HUDEventListner : public Component {
public:
    static void describe(Type<HUDEventListner>& t);

    /// Pause and settings: shown while an activity or a level runs.
    Ref<GameObject> gameButtons;
    Ref<GameObject> playBtn;
    Ref<GameObject> ControlsPanel;
    Ref<GameObject> countdownPanel;
    Ref<Text> objectiveTxt;
    /// The picture and number of items left; shown while a kids-world level runs.
    Ref<GameObject> itemsLeft;
    Ref<Image> itemsLeftImg;
    Ref<Text> itemsLeftTxt;
    /// What nothing collectable may lie under: the buttons and the count.
    std::vector<Ref<RectTransform>> keepClear;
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

    /// The count shows `left` beside the picture `item` draws (its sprite and tint); no item, no picture.
    void SetItemsLeft(const SpriteRenderer* item, int left);
    /// Whether a screen rectangle (pixels) lies partly under one of the keep-clear parts.
    bool Covers(const Rect& screen) const;
};

}  // namespace tamsolo
