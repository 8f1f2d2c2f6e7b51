/*
 * Runs the quiz one question at a time. Start fits the options and gaps to the child's level,
 * saves the options' resting places and lets InitiateValues draw a question. A press stores the
 * held option, Update moves it with the touch, and the release either starts a flight to a gap or
 * measures the drop; a landed flight and a near enough drop both end in Judge. A wrong answer
 * sends the options home later, and filling the last gap records the outcome and shows the next
 * button. optionItem_, placed_ and optionPositions run parallel to options, filled_ to gaps().
 */
#include "activities/missing_item/missing_item_random_activity.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"

namespace tamsolo {

void MissingItemRandomActivity::describe(Type<MissingItemRandomActivity>& t) {
    t.field("bgImage", &MissingItemRandomActivity::bgImage)
        .field("nextBtn", &MissingItemRandomActivity::nextBtn)
        .field("ansPos", &MissingItemRandomActivity::ansPos)
        .field("ansPos2", &MissingItemRandomActivity::ansPos2)
        .field("levelOptions", &MissingItemRandomActivity::levelOptions)
        .field("column", &MissingItemRandomActivity::column)
        .field("optionsSpan", &MissingItemRandomActivity::optionsSpan)
        .field("firstItem", &MissingItemRandomActivity::firstItem)
        .field("secondItem", &MissingItemRandomActivity::secondItem)
        .field("options", &MissingItemRandomActivity::options)
        .field("content", &MissingItemRandomActivity::content)
        .field("ans", &MissingItemRandomActivity::ans)
        .field("titleSoundDelay", &MissingItemRandomActivity::titleSoundDelay)
        .field("successSoundDelay", &MissingItemRandomActivity::successSoundDelay)
        .field("titleSound", &MissingItemRandomActivity::titleSound)
        .field("buttonSounds", &MissingItemRandomActivity::buttonSounds)
        .field("successSound", &MissingItemRandomActivity::successSound)
        .field("ansPlace", &MissingItemRandomActivity::ansPlace)
        .method<&MissingItemRandomActivity::OnPress_Options>("OnPress_Options")
        .method<&MissingItemRandomActivity::OnRelease_Options>("OnRelease_Options")
        .method<&MissingItemRandomActivity::RestartActivity>("RestartActivity")
        .method<&MissingItemRandomActivity::EndActivity>("EndActivity")
        .method<&MissingItemRandomActivity::PlayTitleSound>("PlayTitleSound");
}

namespace {

GameManager* Manager() {
    return Toolbox::GameManager();
}

void DesignEvent(const char* name) {
    if (GameManager* gm = Manager()) gm->Analytics_Design(name);
}

}  // namespace

void MissingItemRandomActivity::Start() {
    // Comes first because it trims and moves the options and sets gapCount_; the size check, the
    // saved places and the question below all depend on these.
    ApplyLevel();
    const size_t n = content.size();
    // Checked against the options left for this level: 4 options expect at least 5 items, and 3
    // items is the least, as a gap needs one on either side. A failed check is only logged.
    if (options.size() < 2 || n < std::max<size_t>(options.size() + 1, 3)) {
        if (GameManager* gm = Manager())
            gm->Log_ImplementationError("MissingItemRandomActivity: too few options or items for a question");
    }
    ActivityFrame::SetRandomBackground(bgImage.get());
    optionPositions.clear();
    for (const Ref<Image>& option : options)
        optionPositions.push_back(option ? option->transform()->localPosition() : glm::vec3(0));
    PlayTitleSound();
    InitiateValues();
}

void MissingItemRandomActivity::ApplyLevel() {
    level_ = Levels::Of(kKind);
    const int n = static_cast<int>(content.size());
    int count = static_cast<int>(options.size());
    if (level_ - 1 < static_cast<int>(levelOptions.size())) count = levelOptions[level_ - 1];
    // A row too short for the level's form asks what it can: distinct options, and gaps with neighbours.
    gapCount_ = level_ == Levels::kLast && ansPos2 && n >= 4 ? 2 : 1;
    // At most one option fewer than there are items: 4 options over 4 items become 3. The upper
    // bound is raised to 2 where needed because std::clamp requires its bounds in order.
    const int fits = std::min({static_cast<int>(options.size()), n - 1});
    if (count > fits || count < 2) {
        Log::Warning("MissingItemRandomActivity: " + std::to_string(count) + " options at level " +
                     std::to_string(level_) + " do not fit; " + std::to_string(std::max(2, fits)) + " shown");
        count = std::clamp(count, 2, std::max(2, fits));
    }
    // Hidden before they leave the vector, since later loops over options no longer reach them.
    for (int k = count; k < static_cast<int>(options.size()); ++k) {
        if (Image* extra = options[k].get()) extra->gameObject()->SetActive(false);
    }
    if (count < static_cast<int>(options.size())) options.resize(static_cast<size_t>(count));

    // The options centred under the row, as close as their tray allows.
    const float spacing = count > 1 ? std::min(column, optionsSpan / static_cast<float>(count - 1)) : 0;
    for (int k = 0; k < count; ++k) {
        if (Image* option = options[k].get()) {
            glm::vec3 at = option->transform()->localPosition();
            // Centred about x = 0. With the default column and span, 3 options stand at −420, 0
            // and 420; 4 would need 1260, so they close up to about 367 apart, from −550 to 550.
            at.x = (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * spacing;
            option->transform()->SetLocalPosition(at);
        }
    }
    // The row: before, the gap(s), after, evenly spaced about the middle.
    std::vector<Transform*> row;
    if (firstItem) row.push_back(firstItem->transform()->parent());
    for (Transform* gap : gaps())
        row.push_back(gap);
    if (secondItem) row.push_back(secondItem->transform()->parent());
    if (Transform* second = ansPos2.get()) second->gameObject()->SetActive(gapCount_ == 2);
    for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i]) continue;
        glm::vec3 at = row[i]->localPosition();
        // With the default column, one gap gives the places −420, 0, 420 and two gaps give −630,
        // −210, 210, 630.
        at.x = (static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2) * column;
        row[i]->SetLocalPosition(at);
    }
}

// Depends on gapCount_, so ApplyLevel sets that before asking for the row. With both gaps present,
// an index here is also the offset from ans of the item that belongs there.
std::vector<Transform*> MissingItemRandomActivity::gaps() const {
    std::vector<Transform*> all;
    if (ansPos) all.push_back(ansPos.get());
    if (gapCount_ == 2 && ansPos2) all.push_back(ansPos2.get());
    return all;
}

Transform* MissingItemRandomActivity::GapAt(int g) const {
    const std::vector<Transform*> all = gaps();
    return g >= 0 && g < static_cast<int>(all.size()) ? all[static_cast<size_t>(g)] : nullptr;
}

// Dividing by the canvas scale makes the result comparable with kDropDistance at any window size:
// 400 world units at scale 2 are 200. At equal distances the earlier gap is kept.
std::pair<int, float> MissingItemRandomActivity::NearestEmptyGap(glm::vec3 at) const {
    std::pair<int, float> best{-1, 0};
    const std::vector<Transform*> all = gaps();
    for (size_t g = 0; g < all.size(); ++g) {
        if (g < filled_.size() && filled_[g]) continue;
        const float d = glm::length(all[g]->position() - at) / ActivityFrame::CanvasScale(all[g]);
        if (best.first < 0 || d < best.second) best = {static_cast<int>(g), d};
    }
    return best;
}

void MissingItemRandomActivity::Update() {
    Transform* held = pressedOption.get();
    // Without a touch nothing moves the held option, so a key's press and release measure no
    // travel and count as a tap.
    if (!held || Input::touchCount() == 0) return;
    held->SetPosition(glm::vec3(Input::GetTouch(0).position, 0));
}

void MissingItemRandomActivity::InitiateValues() {
    // Any item with two neighbours can be asked: 1 … n−2, so the last item shows as a right neighbour.
    const int n = static_cast<int>(content.size());
    // The upper end is exclusive. Five items with one gap give 1 … 3; with two gaps they give 1 …
    // 2, so that the right neighbour, ans + 2, is at most 4. A sequence too short for that falls
    // back to 1.
    ans = n - 1 - gapCount_ >= 1 ? Random::Range(1, n - gapCount_) : 1;
    filled_.assign(static_cast<size_t>(gapCount_), false);
    placed_.assign(options.size(), false);
    mistakes_ = 0;
    recorded_ = false;
    PopulateFields();
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
}

void MissingItemRandomActivity::PopulateFields() {
    const int n = static_cast<int>(content.size());
    auto item = [&](int i) { return i >= 0 && i < n ? content[i] : nullptr; };
    // With ans = 2 and two gaps, the row shows items 1 and 4 and asks for 2 and 3. An index off
    // either end gives a null sprite.
    if (Image* first = firstItem.get()) first->SetSprite(item(ans - 1));
    if (Image* second = secondItem.get()) second->SetSprite(item(ans + gapCount_));
    SetOptionValues();
}

void MissingItemRandomActivity::SetOptionValues() {
    const int count = static_cast<int>(options.size());
    if (count == 0) return;
    const int n = static_cast<int>(content.size());
    // The answer may stand in any option; a second gap's in any other.
    ansPlace = Random::Range(0, count);
    ansPlace2 = -1;
    if (gapCount_ == 2 && count > 1) {
        // Drawn from one place fewer, then shifted past ansPlace, which keeps the odds even
        // without drawing again: with 4 options and ansPlace 1, the draws 0, 1, 2 become 0, 2, 3.
        ansPlace2 = Random::Range(0, count - 1);
        if (ansPlace2 >= ansPlace) ++ansPlace2;
    }
    // Every item but the answers may be a wrong option, the last one included.
    std::vector<int> candidates;
    // The neighbours on show stay in the list, so they too can turn up as wrong options.
    for (int i = 0; i < n; ++i) {
        if (i < ans || i >= ans + gapCount_) candidates.push_back(i);
    }
    optionItem_.assign(static_cast<size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        Image* option = options[k].get();
        int shown = -1;
        if (k == ansPlace || k == ansPlace2) {
            shown = k == ansPlace ? ans : ans + 1;
        } else if (!candidates.empty()) {
            const int j = Random::Range(0, static_cast<int>(candidates.size()));
            shown = candidates[j];
            // Removed once drawn, so no two wrong options show the same item.
            candidates.erase(candidates.begin() + j);
        }
        // −1 marks an option without an item: its sprite is cleared and Judge counts it as wrong.
        if (shown >= n) shown = -1;
        optionItem_[static_cast<size_t>(k)] = shown;
        if (option) option->SetSprite(shown >= 0 ? content[static_cast<size_t>(shown)] : nullptr);
    }
}

void MissingItemRandomActivity::OnPress_Options(Transform* obj) {
    for (size_t k = 0; k < options.size(); ++k) {
        if (!obj || !options[k] || options[k]->transform() != obj) continue;
        // Ignored while another option flies, and for an option that already rests in its gap.
        if (flying_ || (k < placed_.size() && placed_[k])) return;
        pressedOption = Ref<Transform>(obj);
        curPressedOption = static_cast<int32_t>(k);
        pressedByTouch_ = Input::touchCount() > 0;
        pressTouch_ = pressedByTouch_ ? Input::GetTouch(0).position : glm::vec2(obj->position());
        // Drawn over the other options while it is carried.
        obj->SetAsLastSibling();
        return;
    }
}

void MissingItemRandomActivity::OnRelease_Options() {
    Transform* held = pressedOption.get();
    if (!held) {
        Log::Info("OnRelease_Options = no option is held");
        return;
    }
    Transform* gap = ansPos.get();
    // Let go before judging; otherwise Update would keep moving the option with the touch.
    pressedOption = Ref<Transform>();
    if (!gap) return;
    const float scale = ActivityFrame::CanvasScale(gap);
    // How far the finger went (the option jumps to the finger, so its own move says nothing), or for a
    // press without one how far the option was carried.
    const glm::vec2 now = pressedByTouch_ && Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                                     : glm::vec2(held->position());
    // In canvas units, so the tap limit does not change with the window: 60 units on screen at
    // scale 2 are 30, which is below 40 and thus a tap.
    const float travelled = glm::length(now - pressTouch_) / scale;
    // A tap fills the first gap still empty, as a child reads the row.
    const std::vector<Transform*> all = gaps();
    if (travelled < kTapDistance) {
        for (size_t g = 0; g < all.size(); ++g) {
            if (g < filled_.size() && filled_[g]) continue;
            StartCoroutine(FlyToGap(Ref<Transform>(held), curPressedOption, static_cast<int>(g)));
            return;
        }
    }
    // Gaps one default column (420) apart can both lie within 300 of a drop between them, so the
    // nearest empty one decides.
    const auto [nearest, d] = NearestEmptyGap(held->position());
    if (nearest >= 0 && d < kDropDistance) {
        // Moved exactly onto the gap first: a right option stays there, and a wrong one is seen
        // there until ResetScreen.
        held->SetPosition(all[static_cast<size_t>(nearest)]->position());
        Judge(*held, curPressedOption, nearest);
        return;
    }
    // Too far from any empty gap: the option goes back at once and no mistake is counted.
    if (curPressedOption >= 0 && curPressedOption < static_cast<int>(optionPositions.size()))
        held->SetLocalPosition(optionPositions[curPressedOption]);
}

void MissingItemRandomActivity::Judge(Transform& option, int32_t which, int gap) {
    const auto k = static_cast<size_t>(which);
    const int item = k < optionItem_.size() ? optionItem_[k] : -1;
    // Compares items, not option places, and each gap takes only its own: with ans = 2, item 3 is
    // right in gap 1 but wrong in gap 0.
    ansGiven = item >= 0 && item == ans + gap;
    if (!ansGiven) {
        ++mistakes_;
        WrongAns_Handling();
        return;
    }
    filled_[static_cast<size_t>(gap)] = true;
    // From here on OnPress_Options and ResetScreen leave this option alone.
    if (k < placed_.size()) placed_[k] = true;
    if (Image* image = options[k].get()) image->SetRaycastTarget(false);
    if (std::find(filled_.begin(), filled_.end(), false) != filled_.end()) {
        // One gap of two: named, and it stays; the others may be taken again (a tap made them untouchable).
        StartCoroutine(ActivityFrame::PlayVoiceoverAfterTime(NameOf(item), 0));
        for (size_t i = 0; i < options.size(); ++i) {
            if (Image* other = options[i].get(); other && !placed_[i]) other->SetRaycastTarget(true);
        }
        return;
    }
    CorrectAns_Handling(option.gameObject(), item);
}

Routine MissingItemRandomActivity::FlyToGap(Ref<Transform> option, int32_t which, int gapIndex) {
    flying_ = true;
    // Judge's outcome decides when they react again: ResetScreen or a row still half filled turns
    // them back on, while a solved question keeps them off.
    SetOptionsTouchable(false);
    const glm::vec3 from = option ? option->position() : glm::vec3(0);
    if (Transform* o = option.get()) o->SetAsLastSibling();  // over the others on its way
    for (float t = 0; t < kFlySeconds;) {
        co_await WaitForSeconds{0};
        t += Time::deltaTime();
        // Looked up again after each wait, since the option or the gap may be gone by then.
        Transform* o = option.get();
        Transform* gap = GapAt(gapIndex);
        if (!o || !gap) break;
        const float k = std::min(1.0f, t / kFlySeconds);
        // Quick at first and slower towards the end: at half the time the option has covered 0.75
        // of the way.
        const float eased = 1 - (1 - k) * (1 - k);
        o->SetPosition(from + (gap->position() - from) * eased);
    }
    flying_ = false;
    Transform* o = option.get();
    Transform* gap = GapAt(gapIndex);
    if (!o || !gap) co_return;
    o->SetPosition(gap->position());
    Judge(*o, which, gapIndex);
}

std::shared_ptr<AudioClip> MissingItemRandomActivity::NameOf(int item) const {
    return item >= 0 && item < static_cast<int>(buttonSounds.size()) ? buttonSounds[item] : nullptr;
}

void MissingItemRandomActivity::CorrectAns_Handling(GameObject* filledGap, int item) {
    DesignEvent("MissingItem_Solved");
    StartCoroutine(ActivityFrame::PlayVoiceoverAfterTime(NameOf(item), 0));
    // Before the reward: it celebrates a level that rose.
    RecordOutcome(true);
    ActivityFrame::ShowReward(filledGap);
    PlaySuccessSound(item);
    if (GameObject* next = nextBtn.get()) next->SetActive(true);
}

void MissingItemRandomActivity::WrongAns_Handling() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(sound->Get_RandomFailSound());
    DesignEvent("MissingItem_WrongAns");
    StartCoroutine(ResetScreen(1));
}

void MissingItemRandomActivity::RecordOutcome(bool answered) {
    // The first outcome of a question stands, so leaving after it was solved records nothing more,
    // even with mistakes. InitiateValues opens it again for the next question.
    if (recorded_) return;
    recorded_ = true;
    // Right at once is clean; after one wrong drop a finish with a mistake; after more, or leaving after
    // one, a try that did not work.
    Levels::Outcome outcome = Levels::Outcome::Failed;
    if (answered && mistakes_ == 0)
        outcome = Levels::Outcome::Clean;
    else if (answered && mistakes_ == 1)
        outcome = Levels::Outcome::WithMistakes;
    Levels::Record(kKind, outcome);
}

void MissingItemRandomActivity::PlaySuccessSound(int item) {
    // They stay off until RestartActivity, whose ResetScreen turns them on for the next question.
    SetOptionsTouchable(false);
    const auto answerName = NameOf(item);
    ActivityFrame::PlaySuccessSound(*this, successSound, successSoundDelay,
                                    answerName ? answerName->length() : 0.0f);
}

void MissingItemRandomActivity::SetOptionsTouchable(bool touchable) {
    for (const Ref<Image>& option : options) {
        if (Image* image = option.get()) image->SetRaycastTarget(touchable);
    }
}

Routine MissingItemRandomActivity::ResetScreen(float sec) {
    co_await WaitForSeconds{sec};
    // A right option in its gap stays there.
    for (size_t i = 0; i < options.size() && i < optionPositions.size(); ++i) {
        if (i < placed_.size() && placed_[i]) continue;
        if (Image* option = options[i].get()) {
            option->transform()->SetLocalPosition(optionPositions[i]);
            option->SetRaycastTarget(true);
        }
    }
    ansGiven = false;
}

void MissingItemRandomActivity::RestartActivity() {
    // Even with 0 seconds the coroutine waits for the next frame. By then InitiateValues has
    // cleared placed_, so options resting in a gap go home as well.
    StartCoroutine(ResetScreen(0));
    InitiateValues();
}

void MissingItemRandomActivity::EndActivity() {
    if (gameObject()->IsDestroyPending()) return;
    DesignEvent("MissingItem_Back");
    // Leaving without a wrong drop records nothing, so merely opening the quiz does not count as a
    // failed try.
    if (mistakes_ > 0) RecordOutcome(false);
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void MissingItemRandomActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

}  // namespace tamsolo
