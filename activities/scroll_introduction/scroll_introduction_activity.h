#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class ScrollRect;

/// A strip of picture buttons in a scroll view: a press pulses the picture and says its name; when the
/// name is over the strip slides on by one item, so that pressing walks the child along. The child's own
/// dragging goes on working (a drag stops a slide), and a slide stops at the strip's ends. Once the last
/// item's name has been said the strip is done: praise, a sticker and the next button.
class ScrollIntroductionActivity : public Component {
public:
    static void describe(Type<ScrollIntroductionActivity>& t);

    static constexpr float kSlideSeconds = 0.5f;

    Ref<Image> bgImage;
    Ref<Transform> scrollContent;
    int32_t extraElementsInScrollContent = 1;
    float autoScrollOffset = 980;
    float titleSoundDelay = 1;
    float onPressTweenDuration = 1;
    std::shared_ptr<AudioClip> titleSound;
    std::vector<std::shared_ptr<AudioClip>> buttonSounds;
    /// Shown when the strip is done; leaves to the following activity.
    Ref<GameObject> nextBtn;

    void Start() override;
    void Update() override;

    /// An item button, passing its own transform.
    void OnPress_Img(Transform* obj);
    /// An item by number (no pulse).
    void OnPress_Img(int i);
    void PlayTitleSound();
    void EndActivity();
    void CompleteActivity();
    bool finished() const { return finished_; }

    /// Index of `obj` among the content's children, or -1.
    int GetChildNumber(const Transform* obj) const;
    /// Slides the content on by autoScrollOffset, stopping at the strip's end.
    void AutoScrollToNext();

private:
    void ScheduleSlide(const std::shared_ptr<AudioClip>& itemName);
    /// After the last item's name: praise, a sticker from `picture` and the next button, once.
    void FinishAfter(const std::shared_ptr<AudioClip>& itemName, GameObject* picture);
    ScrollRect* Scroll() const;

    bool finished_ = false;
};

}  // namespace tamsolo
