#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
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
///
/// The kind's level (Levels::Of("Missing")) sets the form when it starts: `levelOptions[level - 1]`
/// options (the others are hidden and leave `options`), and at the top level two neighbouring gaps
/// (`ansPos`, then `ansPos2`) between the two items shown, each filled by its own item.
class MissingItemRandomActivity : public Component {
public:
    static void describe(Type<MissingItemRandomActivity>& t);

    /// A drop counts when the option is strictly nearer than this to the gap (canvas units).
    static constexpr float kDropDistance = 300;
    /// A press whose finger moved less than this (canvas units) before it let go is a tap.
    static constexpr float kTapDistance = 40;
    /// How long a tapped option flies to the gap, in seconds.
    static constexpr float kFlySeconds = 0.3f;
    static constexpr const char* kKind = "Missing";

    Ref<Image> bgImage;
    Ref<GameObject> nextBtn;
    Ref<Transform> ansPos;
    /// The second gap, right of the first: used at the top level only.
    Ref<Transform> ansPos2;
    /// How many options each level shows, from the first.
    std::vector<int32_t> levelOptions;
    /// Distance between the row's places, and the most between options (canvas units); the options
    /// spread over at most optionsSpan.
    float column = 420;
    float optionsSpan = 1100;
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

    int level() const { return level_; }
    /// How many gaps a question has (2 at the top level).
    int gapCount() const { return gapCount_; }
    /// The gaps in the row's order.
    std::vector<Transform*> gaps() const;
    /// Index in `options` of the option showing the item of the second gap (-1 with one gap).
    int32_t ansPlace2 = -1;
    /// Wrong drops in the question asked now.
    int mistakes() const { return mistakes_; }

private:
    void ApplyLevel();
    void PopulateFields();
    void SetOptionValues();
    /// `filledGap`: the option just dropped into the gap, where the sticker starts.
    void CorrectAns_Handling(GameObject* filledGap, int item);
    void WrongAns_Handling();
    void PlaySuccessSound(int item);
    /// Tells the level how the question went, once per question.
    void RecordOutcome(bool answered);
    void SetOptionsTouchable(bool touchable);
    Routine ResetScreen(float sec);
    Routine FlyToGap(Ref<Transform> option, int32_t which, int gap);
    /// Judges option `which`, resting in gap `gap`.
    void Judge(Transform& option, int32_t which, int gap);
    /// The empty gap nearest to `at` and its distance in canvas units (-1: none).
    std::pair<int, float> NearestEmptyGap(glm::vec3 at) const;
    Transform* GapAt(int g) const;
    std::shared_ptr<AudioClip> NameOf(int item) const;

    // Where the finger (or, pressed without one, the option) was at the press.
    bool pressedByTouch_ = false;
    glm::vec2 pressTouch_{0, 0};
    bool flying_ = false;
    int level_ = 1;
    int gapCount_ = 1;
    // Per option: the item it shows, and whether it rests in a gap it filled rightly.
    std::vector<int> optionItem_;
    std::vector<bool> placed_;
    std::vector<bool> filled_;
    int mistakes_ = 0;
    bool recorded_ = false;
};

}  // namespace tamsolo
