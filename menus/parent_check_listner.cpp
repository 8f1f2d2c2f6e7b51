/*
 * Asks a written question and runs a stored action only when the slider is let go at the stop with
 * the right number. NewQuestion draws the answer, the other stops' numbers and the answer's
 * position. Update detects the release and passes the slider value to Answer, which ignores it,
 * accepts it, or counts it as wrong and asks again or closes. SetGatedAction has to be called
 * before the right answer is given, or the gate closes with nothing to run.
 */
#include "menus/parent_check_listner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tamsolo {

void ParentCheckListner::describe(Type<ParentCheckListner>& t) {
    t.field("bg", &ParentCheckListner::bg)
        .field("voice", &ParentCheckListner::voice)
        .field("swipe", &ParentCheckListner::swipe)
        .field("questionTxt", &ParentCheckListner::questionTxt)
        .field("againTxt", &ParentCheckListner::againTxt)
        .field("stopTxt", &ParentCheckListner::stopTxt)
        .field("stops", &ParentCheckListner::stops)
        .field("stopReach", &ParentCheckListner::stopReach)
        .field("numberQuestion", &ParentCheckListner::numberQuestion)
        .field("sumQuestion", &ParentCheckListner::sumQuestion)
        .method<&ParentCheckListner::OnSwipe>("OnSwipe")
        .method<&ParentCheckListner::SwipeCompleteAction>("SwipeCompleteAction")
        .method<&ParentCheckListner::OnPressClose>("OnPressClose");
}

std::string ParentCheckListner::NumberWords(int n) {
    static constexpr std::array<const char*, 20> small{
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char*, 10> tens{"",      "",      "twenty",  "thirty", "forty",
                                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Values outside the tables are pulled to the nearest end, so 120 reads as "ninety-nine" and
    // -3 as "zero".
    n = std::clamp(n, 0, 99);
    if (n < 20) return small[static_cast<size_t>(n)];
    // 42 gives "forty" and then "-two", while 40 has no remainder and stays "forty". The first two
    // entries of tens are never read, because numbers below 20 have already returned.
    std::string words = tens[static_cast<size_t>(n / 10)];
    if (n % 10) words += std::string("-") + small[static_cast<size_t>(n % 10)];
    return words;
}

namespace {
std::string Fill(std::string form, const std::string& first, const std::string& second = {}) {
    // Replaces the first occurrence of each mark and leaves a form without that mark as it is, so
    // a template may word its question freely. "{0} plus {1}" with "three" and "seven" becomes
    // "three plus seven".
    for (auto [mark, value] : {std::pair<std::string, const std::string*>{"{0}", &first}, {"{1}", &second}}) {
        if (size_t at = form.find(mark); at != std::string::npos) form.replace(at, mark.size(), *value);
    }
    return form;
}
}  // namespace

void ParentCheckListner::Start() {
    NewQuestion();
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        sound->PlaySound(sound->popup);
        if (voice) sound->QueueVoiceover(voice, gameObject());
    }
}

void ParentCheckListner::NewQuestion() {
    // Either a number named in words or a small sum; the question is written only, so a child who
    // cannot read has nothing to go on.
    std::string question;
    // The numbers of the question are no stop's, so that a grown-up in a hurry cannot slide to one.
    std::vector<int> numbers;
    if (Random::Range(0, 2) == 0) {
        answer_ = Random::Range(11, 50);
        question = Fill(numberQuestion, NumberWords(answer_));
    } else {
        const int a = Random::Range(3, 10), b = Random::Range(3, 10);
        answer_ = a + b;
        question = Fill(sumQuestion, NumberWords(a), NumberWords(b));
        numbers = {a, b};
    }
    if (Text* label = questionTxt.get()) label->SetText(question);
    // The other stops carry numbers near the answer, so that neither size nor order gives it away.
    const size_t taken = numbers.size();
    numbers.insert(numbers.begin(), answer_);
    // The list temporarily holds the answer, the numbers used in the question and the new
    // candidates, so one search rules out all repeats. For 4 plus 7 it starts as 11, 4, 7 and
    // grows to six entries, say 11, 4, 7, 9, 15, 18. Even the smallest answer, 6, has candidates
    // from 1 to 15, ample for the four default stops. The minimum of one keeps the answer in the
    // list when there are no stops.
    while (numbers.size() < std::max<size_t>(stops.size(), 1) + taken) {
        const int candidate = answer_ + Random::Range(-9, 10);
        if (candidate > 0 && std::find(numbers.begin(), numbers.end(), candidate) == numbers.end())
            numbers.push_back(candidate);
    }
    // Removes the question's own numbers, which sit right behind the answer: the example becomes
    // 11, 9, 15, 18.
    numbers.erase(numbers.begin() + 1, numbers.begin() + 1 + static_cast<std::ptrdiff_t>(taken));
    answerStop_ = stops.empty() ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(stops.size())));
    // Moves the answer from the front to its drawn stop. With answerStop_ 2 the example ends as
    // 15, 9, 11, 18.
    std::swap(numbers[0], numbers[answerStop_]);
    for (size_t i = 0; i < stopTxt.size() && i < numbers.size(); ++i)
        if (Text* label = stopTxt[i].get()) label->SetText(std::to_string(numbers[i]));
    if (Slider* control = swipe.get()) control->SetValueWithoutNotify(0);
    // The slider was reset without a notification, so the stop colours have to be refreshed by
    // hand.
    OnSwipe(0);
}

void ParentCheckListner::SetGatedAction(std::function<void()> action) {
    action_ = std::move(action);
}

void ParentCheckListner::Update() {
    Slider* control = swipe.get();
    if (!control) return;
    const bool held = control->isPointerDown();
    // Only the change from held to released counts, so a drag gives one answer however many stops
    // it passes over.
    if (held_ && !held) Answer(control->value());
    held_ = held;
}

void ParentCheckListner::OnSwipe(float _val) {
    // The stop under the handle stands out, so that a grown-up sees which number the handle is on.
    for (size_t i = 0; i < stopTxt.size() && i < stops.size(); ++i) {
        // With the default stops and a reach of 6, the second label lights up from 39 to 51, and
        // at 60 no label does. Answer uses the same distance, so a lit stop is the one a release
        // would choose.
        if (Text* label = stopTxt[i].get())
            label->SetColor(std::abs(_val - stops[i]) <= stopReach ? Color::FromBytes(0x2F, 0x9E, 0x44)
                                                                   : Color::FromBytes(0x3A, 0x2E, 0x5C));
    }
}

void ParentCheckListner::Answer(float value) {
    if (swipeActionComplete || gameObject()->IsDestroyPending()) return;
    // A handle hardly moved is no answer.
    if (stops.empty() || value < stops.front() - stopReach) {
        if (Slider* control = swipe.get()) control->SetValueWithoutNotify(0);
        return;
    }
    if (answerStop_ < stops.size() && std::abs(value - stops[answerStop_]) <= stopReach) {
        if (GameObject* back = bg.get()) back->SetActive(false);
        // Set before the action runs, so the check at the top turns away any further release.
        swipeActionComplete = true;
        SwipeCompleteAction();
        return;
    }
    SoundManager* sound = Toolbox::Soundmanager();
    if (sound) sound->PlaySound(sound->buttonPressNo);
    // The first wrong answer shows the note and draws a new question; the second reaches the limit
    // of 2 and closes the gate. Letting go between two stops, at 60 for instance, counts as wrong
    // too.
    if (++wrongAnswers_ >= WrongAnswersToClose) {
        if (GameManager* gm = Toolbox::GameManager()) gm->Log("ParentCheck: closed after two wrong answers");
        OnPressClose();
        return;
    }
    if (Text* note = againTxt.get()) note->gameObject()->SetActive(true);
    NewQuestion();
}

void ParentCheckListner::SwipeCompleteAction() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("ParentAutentication. Swipe Success!");
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->ding);
    // The action runs before the gate is destroyed. If none was set, the gate simply closes.
    if (auto action = std::move(action_)) action();
    Destroy(gameObject());
}

void ParentCheckListner::OnPressClose() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("ParentAutentication Clsoed!");
    Destroy(gameObject());
}

}  // namespace tamsolo
