#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;
class Text;

/// The settings menu of the head-up display: a sound switch and a music switch that open showing the
/// record's state, change it and take effect at once; close brings the display back.
class SettingsMenuEventListner : public Component {
public:
    static void describe(Type<SettingsMenuEventListner>& t);

    std::shared_ptr<Sprite> soundOnImg, soundOffImg;
    std::shared_ptr<Sprite> musicOnImg, musicOffImg;
    Ref<Image> soundImg;
    Ref<Image> musicImg;
    /// "On" or "Off" under each switch, for the grown-up who reads.
    Ref<Text> soundTxt;
    Ref<Text> musicTxt;
    std::shared_ptr<AudioClip> voice;
    int soundBool = 0;
    int musicBool = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnMusicToggle();
    void OnSoundToggle();
    void OnPressClose();

private:
    void Show();
};

/// Shows a two-state switch: its picture and its label.
void ShowSwitch(Image* image, Text* label, bool on, const std::shared_ptr<Sprite>& onImg,
                const std::shared_ptr<Sprite>& offImg);

}  // namespace tamsolo
