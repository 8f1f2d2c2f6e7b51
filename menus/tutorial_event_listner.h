#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gated_action.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Button;
class Text;

/// The tutorial message: a character presents a short text that types itself out letter by letter, under
/// a greeting; close and next both put it away. The head-up display is hidden while it is open.
class TutorialEventListner : public Component, public CharacterMessageReceiver {
public:
    static void describe(Type<TutorialEventListner>& t);

    Ref<Text> titleTxt;
    Ref<Text> msgTxt;
    std::vector<Ref<GameObject>> character;
    Ref<Button> closeBtn;
    Ref<Button> nextBtn;
    std::vector<Ref<GameObject>> handObj;
    std::string story;
    /// Messages and the clip that speaks each (same indexing), said once any voice-over has finished.
    std::vector<std::string> spokenTexts;
    std::vector<std::shared_ptr<AudioClip>> spokenClips;

    /// Seconds of game time between two typed characters.
    static constexpr float TypeInterval = 0.05f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void UpdateMsg(std::string str);
    void UpdateMsg(const std::string& str, int charNum) override;
    void NextButtonStatus(bool val);
    void OnPress_Close();
    void OnPress_NextBtn();
    void StartStateAction();
    void StartTypewriterEffect();
    Routine PlayText();

    /// The title line: a greeting with the child's name when one was given.
    static std::string Greeting();
};

}  // namespace tamsolo
