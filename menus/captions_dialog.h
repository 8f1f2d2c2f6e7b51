#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

class GameObject;
class Text;

/// The grown-ups' captions dialog, opened from their screen (behind the gate): one switch that turns the
/// captions of every spoken line on or off, and a close button; the back key closes it too.
class CaptionsDialog : public Component {
public:
    static void describe(Type<CaptionsDialog>& t);

    Ref<Text> stateTxt;

    /// Spawns the dialog from its template; nullptr (with an error line) when it is missing.
    static GameObject* Open();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Toggle();
    void OnPress_Close();

private:
    void Show();
};

}  // namespace tamsolo
