#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The privacy notice shipped with the app, for a grown-up (opened behind the parental gate): a
/// scrollable text that needs no network, and a button to the web version, shown while online.
class PrivacyEventListner : public Component {
public:
    static void describe(Type<PrivacyEventListner>& t);

    /// The button to the web version.
    Ref<GameObject> webBtn;

    /// Spawns the notice; nullptr when its template is missing (the loader has said why).
    static GameObject* Open();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnPress_Web();
    void OnPress_Close();
};

}  // namespace tamsolo
