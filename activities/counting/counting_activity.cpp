/*
 * Runs rounds of counting: NewQuestion shows a random number of pictures, each tap gives one the
 * next number, and the last tap opens the number choices. A right choice leads to Solved; a wrong
 * one starts Recount, which counts the pictures aloud again. Both markOf_ and counted_ hold the
 * state of the count, and the choices stay closed until it is complete. Since recountRun_ changes
 * whenever a count aloud must end, a Recount holding an older number stops at its next check. The
 * result goes to Levels at most once per question.
 */
#include "activities/counting/counting_activity.h"

#include <algorithm>
#include <string>

#include "activities/activity_frame.h"
#include "activities/idle_reprompt.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void CountingActivity::describe(Type<CountingActivity>& t) {
    t.field("bgImage", &CountingActivity::bgImage)
        .field("nextBtn", &CountingActivity::nextBtn)
        .field("items", &CountingActivity::items)
        .field("marks", &CountingActivity::marks)
        .field("choicesPanel", &CountingActivity::choicesPanel)
        .field("choices", &CountingActivity::choices)
        .field("numbers", &CountingActivity::numbers)
        .field("numberSounds", &CountingActivity::numberSounds)
        .field("titleSoundDelay", &CountingActivity::titleSoundDelay)
        .field("successSoundDelay", &CountingActivity::successSoundDelay)
        .field("titleSound", &CountingActivity::titleSound)
        .field("hintSound", &CountingActivity::hintSound)
        .field("questionSound", &CountingActivity::questionSound)
        .field("successSound", &CountingActivity::successSound)
        .method<&CountingActivity::OnPress_Item>("OnPress_Item")
        .method<&CountingActivity::OnPress_Choice>("OnPress_Choice")
        .method<&CountingActivity::RestartActivity>("RestartActivity")
        .method<&CountingActivity::EndActivity>("EndActivity")
        .method<&CountingActivity::PlayTitleSound>("PlayTitleSound");
}

namespace {

constexpr float kCentreY = 90;
// A clip that is missing or very short still gets this much time in the count aloud.
constexpr float kLeastStep = 0.6f;

float LengthOf(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->length() : 0.0f;
}

void DesignEvent(const char* name) {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design(name);
}

}  // namespace

int CountingActivity::MostFor(int level) {
    switch (std::clamp(level, Levels::kFirst, Levels::kLast)) {
        case 1:
            return 5;
        case 2:
            return 10;
        default:
            return 20;
    }
}

void CountingActivity::Start() {
    const int most = MostFor(Levels::kLast);
    // A template that falls short is logged but still runs; the code below limits the count to the
    // pictures there are and checks the other lists before using them.
    if (static_cast<int>(items.size()) < most ||
        static_cast<int>(marks.size()) != static_cast<int>(items.size()) ||
        static_cast<int>(choices.size()) != kChoices || static_cast<int>(numbers.size()) < most ||
        static_cast<int>(numberSounds.size()) < most) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("CountingActivity: too few items, marks, choices or numbers");
    }
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
    NewQuestion();
}

void CountingActivity::NewQuestion() {
    // Makes a Recount still waiting from the last question stop when it wakes.
    ++recountRun_;
    recounting_ = false;
    solved_ = mistakes_ = recorded_ = false;
    // Never more than the pictures available: level 2 with only eight items asks for at most
    // eight.
    most_ = std::min(MostFor(Levels::Of(kKind)), static_cast<int>(items.size()));
    // The upper bound is exclusive, hence the + 1: with most_ at 5 the count is 1 to 5. Zero is
    // used only when there are no pictures.
    count_ = most_ > 0 ? Random::Range(1, most_ + 1) : 0;
    counted_ = 0;
    // Zero means not counted yet; otherwise the entry is the number that picture was given.
    markOf_.assign(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (Image* image = items[i].get()) {
            image->gameObject()->SetActive(static_cast<int>(i) < count_);
            image->SetColor(Color::White());
        }
        if (i < marks.size() && marks[i]) marks[i]->SetText("");
    }
    Layout();
    if (GameObject* panel = choicesPanel.get()) panel->SetActive(false);
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
    // While the pictures are being counted the prompt carries the hint; ShowChoices swaps it for
    // the question.
    if (auto* prompt = gameObject()->GetComponent<IdleReprompt>()) prompt->instruction = hintSound;
    SetChoiceValues();
}

void CountingActivity::Layout() {
    // Up to ten in rows of five; more in rows of seven, the top row taking what is left over, so that it
    // stays clear of the top corners' buttons. Every picture keeps its full size.
    const int perRow = count_ > kRowOfFive * 2 ? 7 : kRowOfFive;
    // Rounded up, with the shortfall left to the top row: 17 pictures in rows of seven make 3
    // rows, of 3, 7 and 7.
    const int rows = (count_ + perRow - 1) / perRow;
    const int top = count_ - perRow * (rows - 1);
    const float dx = count_ <= kRowOfFive ? 300.0f : perRow == 7 ? 240.0f : 260.0f;
    const float dy = perRow == 7 ? 240.0f : 260.0f;
    for (int i = 0; i < count_ && i < static_cast<int>(items.size()); ++i) {
        Image* image = items[i].get();
        if (!image) continue;
        // With 17 pictures, index 2 is the last of the top row, and index 10 comes (10 - 3) / 7 =
        // 1 row further, so it opens row 2 at column 0.
        const int row = i < top ? 0 : 1 + (i - top) / perRow;
        const int column = i < top ? i : (i - top) % perRow;
        const int inRow = row == 0 ? top : perRow;
        // Each row is centred on its own length: a top row of three with a step of 240 stands at
        // -240, 0 and 240.
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * dx;
        // Rows are centred on kCentreY, the top one highest: three rows with a step of 240 stand
        // at 330, 90 and -150.
        const float y = kCentreY + (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * dy;
        image->transform()->SetLocalPosition({x, y, 0});
    }
}

void CountingActivity::SetChoiceValues() {
    // Wrong numbers near the right one, so that counting (not a guess at the size of the crowd) tells.
    std::vector<int> near;
    // The range is cut at 1 and at the level's most: a count of 2 out of 5 leaves 1, 3, 4 and 5 as
    // wrong numbers.
    for (int v = std::max(1, count_ - 3); v <= std::min(most_, count_ + 3); ++v) {
        if (v != count_) near.push_back(v);
    }
    answerPlace_ = Random::Range(0, kChoices);
    choiceValues_.assign(kChoices, 0);
    for (int k = 0; k < kChoices; ++k) {
        if (k == answerPlace_) {
            choiceValues_[k] = count_;
        } else if (!near.empty()) {
            const int j = Random::Range(0, static_cast<int>(near.size()));
            choiceValues_[k] = near[j];
            // Taken out once used, so no two choices show the same number. When none is left the
            // value stays 0, which gets no picture.
            near.erase(near.begin() + j);
        }
        if (k < static_cast<int>(choices.size()) && choices[k]) {
            const int v = choiceValues_[k];
            choices[k]->SetSprite(v >= 1 && v <= static_cast<int>(numbers.size()) ? numbers[v - 1] : nullptr);
        }
    }
}

std::shared_ptr<AudioClip> CountingActivity::NumberClip(int n) const {
    return n >= 1 && n <= static_cast<int>(numberSounds.size()) ? numberSounds[n - 1] : nullptr;
}

int CountingActivity::IndexOf(const std::vector<Ref<Image>>& list, const Transform* t) const {
    for (size_t i = 0; i < list.size(); ++i) {
        if (t && list[i] && list[i]->transform() == t) return static_cast<int>(i);
    }
    return -1;
}

void CountingActivity::OnPress_Item(Transform* item) {
    const int i = IndexOf(items, item);
    // Pictures past count_ are hidden and take no part in the question.
    if (i < 0 || i >= count_) return;
    if (markOf_[i] == 0) {
        Mark(i);
        return;
    }
    // Counted already: its number again, nothing more.
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(NumberClip(markOf_[i]));
    ActivityFrame::Tween(item->gameObject(), 0.2f);
}

void CountingActivity::Mark(int i) {
    ++recountRun_;  // a tap cuts a count aloud short
    recounting_ = false;
    // Numbers follow the order of the taps, not the order of the list: the first picture touched
    // is 1 wherever it stands.
    markOf_[i] = ++counted_;
    if (i < static_cast<int>(marks.size()) && marks[i]) marks[i]->SetText(std::to_string(counted_));
    if (Image* image = items[i].get()) {
        image->SetColor({1, 1, 1, 0.55f});
        ActivityFrame::Tween(image->gameObject(), 0.2f);
    }
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(NumberClip(counted_));
    if (counted_ == count_) ShowChoices();
}

void CountingActivity::ShowChoices() {
    if (GameObject* panel = choicesPanel.get()) panel->SetActive(true);
    if (auto* prompt = gameObject()->GetComponent<IdleReprompt>()) prompt->instruction = questionSound;
    // A new voice-over cuts off the one speaking, so the question waits for as long as the last
    // number's clip lasts.
    StartCoroutine(ActivityFrame::PlayVoiceoverAfterTime(questionSound, LengthOf(NumberClip(counted_))));
}

void CountingActivity::OnPress_Choice(Transform* choice) {
    const int k = IndexOf(choices, choice);
    // A choice counts only after each shown picture has its number, and not again once the
    // question is solved.
    if (k < 0 || solved_ || counted_ < count_) return;
    const int value = choiceValues_[k];
    SoundManager* sound = Toolbox::Soundmanager();
    if (sound) sound->PlayVoiceover(NumberClip(value));
    ActivityFrame::Tween(choice->gameObject(), 0.2f);
    if (k == answerPlace_) {
        Solved(k);
        return;
    }
    DesignEvent("Count_WrongAns");
    mistakes_ = true;
    // The number is raised before it is passed on, so this run holds the newest one and an earlier
    // count aloud finds itself out of date.
    StartCoroutine(Recount(++recountRun_, LengthOf(NumberClip(value))));
}

Routine CountingActivity::Recount(int run, float picked) {
    recounting_ = true;
    // Leaves the picked number time to be heard before the fail sound replaces it.
    co_await WaitForSeconds{std::max(kLeastStep, picked)};
    SoundManager* sound = Toolbox::Soundmanager();
    if (run != recountRun_) co_return;
    auto fail = sound ? sound->Get_RandomFailSound() : nullptr;
    if (sound) sound->PlayVoiceover(fail);
    co_await WaitForSeconds{std::max(kLeastStep, LengthOf(fail))};
    for (int n = 1; n <= count_; ++n) {
        // Checked again after each wait, because a tap, another choice or a new question may have
        // come in the meantime.
        if (run != recountRun_) co_return;
        // Looks up the picture that was given number n, so the count aloud retraces the child's
        // own order.
        const auto at = std::find(markOf_.begin(), markOf_.end(), n);
        if (at != markOf_.end()) {
            if (Image* image = items[at - markOf_.begin()].get())
                ActivityFrame::Tween(image->gameObject(), 0.2f);
        }
        const auto clip = NumberClip(n);
        if ((sound = Toolbox::Soundmanager())) sound->PlayVoiceover(clip);
        co_await WaitForSeconds{std::max(kLeastStep, LengthOf(clip))};
    }
    if (run == recountRun_) recounting_ = false;
}

void CountingActivity::Solved(int place) {
    ++recountRun_;
    recounting_ = false;
    solved_ = true;
    DesignEvent("Count_Solved");
    // One record per question; NewQuestion clears the flag, so a restarted round can record again.
    if (!recorded_) {
        recorded_ = true;
        Levels::Record(kKind, mistakes_ ? Levels::Outcome::WithMistakes : Levels::Outcome::Clean);
    }
    GameObject* picked =
        place < static_cast<int>(choices.size()) && choices[place] ? choices[place]->gameObject() : nullptr;
    ActivityFrame::ShowReward(picked);
    // The number's clip was started by the press, so its length is added to the delay: 1 second
    // and a clip of 0.8 give praise after 1.8.
    ActivityFrame::PlaySuccessSound(*this, successSound, successSoundDelay, LengthOf(NumberClip(count_)));
    if (GameObject* next = nextBtn.get()) next->SetActive(true);
}

void CountingActivity::RestartActivity() {
    // The last round's praise, still to come, would cut off the new title.
    StopAllCoroutines();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    NewQuestion();
    // Said at once, unlike on opening, where the title is queued after titleSoundDelay.
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(titleSound);
}

void CountingActivity::EndActivity() {
    // Tested before anything is recorded, so a second press while the activity is going adds no
    // result and no event.
    if (gameObject()->IsDestroyPending()) return;
    // Leaving after a wrong number, without finding the right one, is a failed try.
    if (mistakes_ && !solved_ && !recorded_) {
        recorded_ = true;
        Levels::Record(kKind, Levels::Outcome::Failed);
    }
    DesignEvent("Count_Back");
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void CountingActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

}  // namespace tamsolo
