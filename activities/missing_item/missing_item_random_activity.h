#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;

/// The missing-item quiz: the item before and after a gap of an ordered sequence (`content`), and
/// options below; the child drags the missing item into the gap. A drop nearer than kDropDistance to the
/// gap is judged: right names the item, gives a sticker, praises and shows the next button (a new
/// question); wrong says a fail line and puts the options back after a second.
///
/// A tap on an option (a press that hardly moves, or a key's press on the focused option) flies it into
/// the gap, where it is judged as a drop would be: toddlers tap.
///
/// Every question asks for an item with two neighbours (1 … n−2), and the answer stands in any option
/// with equal chance: the last item shows as a right neighbour, and no option place is never right.
class MissingItemRandomActivity : public Component {
public:
    static void describe(Type<MissingItemRandomActivity>& t);

    /// A drop counts when the option is strictly nearer than this to the gap (canvas units).
    static constexpr float kDropDistance = 300;
    /// A press whose finger moved less than this (canvas units) before it let go is a tap.
    static constexpr float kTapDistance = 40;
    /// How long a tapped option flies to the gap, in seconds.
    static constexpr float kFlySeconds = 0.3f;

    Ref<Image> bgImage;
    Ref<GameObject> nextBtn;
    Ref<Transform> ansPos;
    Ref<Image> firstItem;
    Ref<Image> secondItem;
    std::vector<Ref<Image>> options;
    std::vector<std::shared_ptr<Sprite>> content;
    int32_t ans = 0;
    float titleSoundDelay = 1;
    float successSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    std::vector<std::shared_ptr<AudioClip>> buttonSounds;
    std::shared_ptr<AudioClip> successSound;
    Ref<Transform> pressedOption;
    int32_t curPressedOption = 0;
    /// Each option's resting place, relative to its parent (so that it stays right when the window is
    /// resized).
    std::vector<glm::vec3> optionPositions;
    bool ansGiven = false;
    int32_t ansPlace = 0;

    void Start() override;
    void Update() override;

    /// Pointer down on an option: it follows the first touch until released.
    void OnPress_Options(Transform* obj);
    /// Pointer up: judged in the gap, else straight back to its place.
    void OnRelease_Options();
    /// Whether a tapped option is on its way to the gap.
    bool flying() const { return flying_; }
    /// A new question; the options return on the next frame.
    void RestartActivity();
    void EndActivity();
    void PlayTitleSound();

    /// A new question: neighbours, options, next button hidden.
    void InitiateValues();

private:
    void PopulateFields();
    void SetOptionValues();
    /// `filledGap`: the option just dropped into the gap, where the sticker starts.
    void CorrectAns_Handling(GameObject* filledGap);
    void WrongAns_Handling();
    void PlaySuccessSound();
    void SetOptionsTouchable(bool touchable);
    Routine ResetScreen(float sec);
    Routine FlyToGap(Ref<Transform> option, int32_t which);
    /// Judges the option resting in the gap.
    void Judge(Transform& option, bool right);
    std::shared_ptr<AudioClip> NameOf(int item) const;

    // Where the finger (or, pressed without one, the option) was at the press.
    bool pressedByTouch_ = false;
    glm::vec2 pressTouch_{0, 0};
    bool flying_ = false;
};

}  // namespace tamsolo
