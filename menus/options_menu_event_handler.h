#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The options menu in front of a menu sequence: a sound switch; game time stands still while it is
/// shown, and closing it brings the sequence's menu and background back.
class OptionsMenuEventHandler : public Component {
public:
    static void describe(Type<OptionsMenuEventHandler>& t);

    float defaultTimeScale = 1;
    Ref<GameObject> soundOnSprite;
    Ref<GameObject> soundOffSprite;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Press_SoundButton();
    void Press_CloseButton();

private:
    void ShowSound(bool on);
};

}  // namespace tamsolo
