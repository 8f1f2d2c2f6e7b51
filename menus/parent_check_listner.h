#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gated_action.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Slider;
class Text;

/// The parental gate in front of every action meant for a grown-up. It asks a written (never spoken)
/// question, a number in words or a sum, and the action runs only once the swipe control's handle is let
/// go at the stop that carries the answer, one of four numbered stops; a new question each time, and
/// the gate closes after two wrong answers. Closing it never runs the action.
class ParentCheckListner : public Component, public GatedActionReceiver {
public:
    static void describe(Type<ParentCheckListner>& t);

    /// The swipe control's end (its maximum value).
    static constexpr float SwipeEnd = 120.0f;
    static constexpr int WrongAnswersToClose = 2;

    bool swipeActionComplete = false;
    /// The gate's background; hidden once the answer is right.
    Ref<GameObject> bg;
    /// Asks the child to fetch a grown-up.
    std::shared_ptr<AudioClip> voice;
    Ref<Slider> swipe;
    Ref<Text> questionTxt;
    /// Says that the last answer was wrong; hidden until one is.
    Ref<Text> againTxt;
    /// The numbers of the stops, in the order of `stops`.
    std::vector<Ref<Text>> stopTxt;
    /// Swipe values of the stops, none at either end (where a full swipe would land by chance).
    std::vector<float> stops{15, 45, 75, 105};
    /// How far from a stop's value the handle may be let go and still answer with that stop.
    float stopReach = 6;
    /// The question's forms; {0} and {1} are numbers in words.
    std::string numberQuestion = "Grown-ups: slide the arrow to the number {0}.";
    std::string sumQuestion = "Grown-ups: slide the arrow to {0} plus {1}.";

    void Start() override;
    void Update() override;
    void SetGatedAction(std::function<void()> action) override;

    void OnSwipe(float _val);
    void SwipeCompleteAction();
    void OnPressClose();

    /// Draws a new question and its four stops' numbers.
    void NewQuestion();
    /// The handle was let go at `value`.
    void Answer(float value);
    int answer() const { return answer_; }
    int wrongAnswers() const { return wrongAnswers_; }

    /// A number of 0 … 99 in English words ("twenty-one").
    static std::string NumberWords(int n);

private:
    std::function<void()> action_;
    int answer_ = 0;
    size_t answerStop_ = 0;
    int wrongAnswers_ = 0;
    bool held_ = false;
};

}  // namespace tamsolo
