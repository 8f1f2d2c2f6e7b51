#pragma once

#include <memory>
#include <string>

#include "core/spoken_name.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Button;
class Image;
class Text;

/// One cell of the main menu's grid: caption, picture, the lock overlay in front of it, the new-activity
/// and coming-soon markers. Its lock and new-activity state come from the player record.
class MainMenuButtonListner : public Component, public SpokenName {
public:
    static void describe(Type<MainMenuButtonListner>& t);

    Ref<Text> title;
    Ref<Image> img;
    Ref<Button> button;
    /// The caption said aloud when the keys' focus lands on the cell (set with its values).
    std::shared_ptr<AudioClip> titleVoice;
    std::shared_ptr<AudioClip> spokenName() const override { return titleVoice; }
    int activityNumber = 0;
    Ref<GameObject> comingSoonObj;
    /// In front of the cell, so that a press on a locked cell reaches OnPress_Lock, not the cell's button.
    Ref<GameObject> lockObj;
    /// A label on the lock overlay; its text comes from the template.
    Ref<Text> lockTimeTxt;
    Ref<GameObject> newIndicator;
    /// True until the first enabling, which must not read the record (the cell is not filled yet).
    bool isAppStart = true;
    /// Heard when a shown lock breaks open.
    std::shared_ptr<AudioClip> unlockSound;
    /// How long the lock wobbles, then how long it takes to burst and fade.
    float wobbleSeconds = 0.5f;
    float burstSeconds = 0.3f;

    void OnEnable() override;

    /// Fills the cell from a row entry and shows it; a press runs `_onClickEvent`, then marks the activity
    /// as opened.
    void SetValues(std::string _titleName, std::shared_ptr<Sprite> _img, const Event& _onClickEvent,
                   int _activityNum);
    /// Shows the lock while the activity is locked, the new-activity marker while it was never opened.
    void RefreshButtonState();
    /// The last cell of a row: more is coming. Its marker gives way to the new-activity marker, so that a
    /// cell wears one badge at a time.
    void MarkComingSoon();
    void SetThisActivityAsOpened();
    void OnPress_Lock();
    void OnPress_KidsWorld();
    /// True while a lock is breaking open: the cell is not playable yet.
    bool breakingLock() const { return breaking_; }

private:
    /// The lock wobbles with a sound, bursts and fades; only then the cell can be pressed.
    Routine BreakLock();
    bool breaking_ = false;
    bool comingSoon_ = false;
    void RefreshLockAndNew();
};

}  // namespace tamsolo
