#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class PictureQuestion;
class ScrollRect;
class Sprite;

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
    /// Each item's bare name, as a question asks for it (its line from buttonSounds when missing).
    std::vector<std::shared_ptr<AudioClip>> itemNames;
    /// Shown when the strip is done; leaves to the following activity.
    Ref<GameObject> nextBtn;
    /// Asks "which one is …?" about the pictures just heard, from level 2 on; may be empty.
    Ref<PictureQuestion> question;
    /// 1: look and listen; 2: after every kAskEvery new pictures, pick one of them out of two; 3: out of
    /// three. Read from the child's level of the kind when the strip starts.
    int level = 1;
    static constexpr const char* kKind = "Scroll";
    static constexpr int kAskEvery = 3;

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
    /// Notes item `k` as heard; true when a question is due (the strip waits for its answer).
    bool HeardDueQuestion(int k);
    /// After `itemName`, asks about the items heard since the last question, then runs `then`.
    Routine AskAfter(std::shared_ptr<AudioClip> itemName, std::function<void()> then);
    std::shared_ptr<Sprite> PictureOf(int k) const;

    /// Items heard since the last question, in the order first heard.
    std::vector<int> sinceQuestion_;
    std::vector<bool> heard_;
    bool askPending_ = false;

    bool finished_ = false;
};

}  // namespace tamsolo
