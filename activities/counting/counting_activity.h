#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;
class Text;
class Transform;

/// Count them: as many things as the kind's level allows (up to 5, 10, 20) stand on the screen; each tap
/// on one not yet counted marks it with the next number and says that number. Once all are counted the
/// question is asked and three numbers show; a press on one says it, and the right one gives the sticker,
/// the praise and the next button (a new question). A wrong one says a fail line, then counts all of them
/// again aloud, one after the other.
///
/// A run ends in the kind's level record: clean, with mistakes (a wrong number was picked) or failed (the
/// child left after a mistake without finding the number).
class CountingActivity : public Component {
public:
    static void describe(Type<CountingActivity>& t);

    static constexpr const char* kKind = "Count";
    static constexpr int kChoices = 3;
    /// The highest count of a level (1..3).
    static int MostFor(int level);
    static constexpr int kRowOfFive = 5;

    Ref<Image> bgImage;
    Ref<GameObject> nextBtn;
    std::vector<Ref<Image>> items;
    /// Each item's number, written once it is counted.
    std::vector<Ref<Text>> marks;
    Ref<GameObject> choicesPanel;
    std::vector<Ref<Image>> choices;
    /// The pictures and spoken names of 1, 2, 3 ...
    std::vector<std::shared_ptr<Sprite>> numbers;
    std::vector<std::shared_ptr<AudioClip>> numberSounds;
    float titleSoundDelay = 1;
    float successSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    /// What to do, said again by the idle re-prompt: count them, then (once counted) the question.
    std::shared_ptr<AudioClip> hintSound;
    std::shared_ptr<AudioClip> questionSound;
    std::shared_ptr<AudioClip> successSound;

    void Start() override;

    void OnPress_Item(Transform* item);
    void OnPress_Choice(Transform* choice);
    /// A new question at the kind's level as it stands now.
    void RestartActivity();
    void EndActivity();
    void PlayTitleSound();

    /// How many things this question shows, and how many the child has counted.
    int count() const { return count_; }
    int counted() const { return counted_; }
    /// The number each choice shows, and which one is right.
    const std::vector<int>& choiceValues() const { return choiceValues_; }
    int answerPlace() const { return answerPlace_; }
    bool solved() const { return solved_; }
    /// Whether the wrong-answer count aloud is running.
    bool recounting() const { return recounting_; }

private:
    void NewQuestion();
    void Layout();
    void Mark(int item);
    void ShowChoices();
    void SetChoiceValues();
    void Solved(int place);
    /// `picked`: how long the picked number takes to say, which goes first.
    Routine Recount(int run, float picked);
    std::shared_ptr<AudioClip> NumberClip(int n) const;
    int IndexOf(const std::vector<Ref<Image>>& list, const Transform* t) const;

    int most_ = 0;
    int count_ = 0;
    int counted_ = 0;
    /// The order in which each item was counted (0: not yet).
    std::vector<int> markOf_;
    std::vector<int> choiceValues_;
    int answerPlace_ = 0;
    bool solved_ = false;
    bool mistakes_ = false;
    bool recorded_ = false;
    bool recounting_ = false;
    /// Each recount's number; a newer one (or a new question) stops an older one.
    int recountRun_ = 0;
};

}  // namespace tamsolo
