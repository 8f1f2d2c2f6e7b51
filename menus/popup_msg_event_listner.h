#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Text;

/// The message popup, and the first-start consent note built from the same component: shows a text and
/// closes. Closing the consent ends the first run and leads into the main scene.
class PopupMsgEventListner : public Component {
public:
    static void describe(Type<PopupMsgEventListner>& t);

    Ref<Text> msgTxt;
    bool isConsentMsg = false;
    /// Messages a child may meet and the clip that speaks each (same indexing); a message not listed
    /// is spoken by msgVoice, when there is one.
    std::vector<std::string> spokenTexts;
    std::vector<std::shared_ptr<AudioClip>> spokenClips;
    std::shared_ptr<AudioClip> msgVoice;

    void Start() override;

    void UpdateMsg(std::string str);
    void OnPress_Close();
    /// Behind the parental gate; the popup stays open.
    void OnPress_PrivacyPolicy();
};

}  // namespace tamsolo
