#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/levels.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Button;
class Image;
class PictureOrder;
class Transform;

/// A narrated reveal: the pictures are tinted with `disableObjectColor` (from the start, so that nothing is
/// given away before play, and again on each play), the start line is said, then each
/// picture comes back to its own colours with its own line, the end line is said and the next button shows.
/// The component sits on the object of its own button (play, and replay once it is over), which is
/// disabled while the reveal runs. A line is never cut off by the next one: the wait before a picture
/// lasts as long as the longer of its own line and the line before it. A reveal without pictures says its
/// start and end lines and shows the next button. The back and next buttons of the screen call EndActivity
/// and CompleteActivity, which act on the activity's root.
class OneByOneAnimation : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;
    static void describe(Type<OneByOneAnimation>& t);

    Ref<Transform> objectsParent;
    Color disableObjectColor{0.25f, 0.25f, 0.3f, 0.35f};
    std::vector<Ref<Image>> objectImg;
    Clip startSound;
    Clip endSound;
    std::vector<Clip> objectsSound;
    float afterStartSoundDelay = 0.5f;
    float objectsInbetweenSoundDelay = 0.5f;
    float beforeEndSoundDelay = 0.5f;
    int32_t objectsCount = 0;
    Ref<GameObject> nextBtn;
    /// From level 2 on, asks to put some of the pictures in the order they came; may be empty.
    Ref<PictureOrder> order;
    /// 1: watch and listen; 2: then put two of the pictures in order; 3: three. Read from the child's level
    /// of the kind when the reveal starts.
    int level = 1;
    static constexpr const char* kKind = "Reveal";

    void Start() override;

    /// The own button: tints every picture and starts the reveal; does nothing while one runs.
    void StartAnimation();
    void GetObjectsImg();
    bool revealing() const { return revealing_; }
    /// The back button: leaves at any time (press sound, voice-over stopped, the activity gone).
    void EndActivity();
    /// The next button: leaves, and starts the following activity when the root names one.
    void CompleteActivity();

    /// Seconds from the start line to picture `i` being revealed, and to the end line.
    float RevealTime(int i) const;
    float EndLineTime() const;

private:
    Routine Step_1();
    Routine Step_2();
    Routine Step_3();
    float Length(int i) const;
    float WaitBefore(int i) const;
    Button* OwnButton() const;
    /// After the end line: the order to put (from level 2), then the next button and the own button again.
    Routine Finish();
    void AskOrder();
    void Done(Levels::Outcome outcome);
    /// The activity: the root of the template this component was spawned in.
    GameObject* Activity() const;

    bool revealing_ = false;
};

}  // namespace tamsolo
