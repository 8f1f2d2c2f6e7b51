#include "activities/tracing/tracing_activity.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/focus_target.h"
#include "platform/ui/image.h"

namespace tamsolo {

void TracingActivity::describe(Type<TracingActivity>& t) {
    t.field("bgImage", &TracingActivity::bgImage)
        .field("finalLetter", &TracingActivity::finalLetter)
        .field("nextBtn", &TracingActivity::nextBtn)
        .field("pointsParent", &TracingActivity::pointsParent)
        .field("curIndex", &TracingActivity::curIndex)
        .field("complete", &TracingActivity::complete)
        .field("successSoundDelay", &TracingActivity::successSoundDelay)
        .field("titleSound", &TracingActivity::titleSound)
        .field("successSound", &TracingActivity::successSound)
        .field("titleSoundDelay", &TracingActivity::titleSoundDelay)
        .field("templatePath", &TracingActivity::templatePath)
        .field("strokeStarts", &TracingActivity::strokeStarts)
        .field("skippedPoints", &TracingActivity::skippedPoints)
        .field("starsShown", &TracingActivity::starsShown)
        .method<&TracingActivity::PlayTitleSound>("PlayTitleSound")
        .method<&TracingActivity::EndActivity>("EndActivity")
        .method<&TracingActivity::CompleteActivity>("CompleteActivity")
        .method<&TracingActivity::RestartActivity>("RestartActivity");
}

void TracingActivity::Start() {
    startFrame_ = Time::frameCount();
    OfferFigureToTheScan();
    Transform* points = pointsParent.get();
    if (!points || points->childCount() == 0) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("TracingActivity: pointsParent has no points");
    }
    ApplyLevel();
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
}

namespace {

// The strokes as [first, last] point indices, from the starts after the first.
std::vector<std::pair<int, int>> Strokes(const std::vector<int32_t>& starts, int count) {
    std::vector<int> firsts{0};
    for (int32_t s : starts) {
        if (s > firsts.back() && s < count) firsts.push_back(s);
    }
    std::vector<std::pair<int, int>> strokes;
    for (size_t k = 0; k < firsts.size(); ++k)
        strokes.emplace_back(firsts[k], k + 1 < firsts.size() ? firsts[k + 1] - 1 : count - 1);
    return strokes;
}

float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

void TracingActivity::ApplyLevel() {
    level_ = Levels::Of(kKind);
    Transform* points = pointsParent.get();
    if (!points || points->childCount() == 0 || level_ == 1) return;
    const int count = points->childCount();
    const auto strokes = Strokes(strokeStarts, count);
    if (level_ == 2) {
        if (!skippedPoints) {
            Log::Warning("TracingActivity: no place for the points level 2 leaves out; all of them stay");
            return;
        }
        // Every other dot of a stroke goes; its first and last stay, so that no stroke is cut short.
        std::vector<Transform*> leave;
        std::vector<int32_t> starts;
        int kept = 0;
        for (const auto& [first, last] : strokes) {
            if (first > 0) starts.push_back(kept);
            for (int i = first; i <= last; ++i) {
                if (i == first || i == last || (i - first) % 2 == 0)
                    ++kept;
                else
                    leave.push_back(points->GetChild(i));
            }
        }
        for (Transform* point : leave)
            point->SetParent(skippedPoints.get(), false);
        strokeStarts = starts;
        return;
    }
    // Level 3: only the first dot of each stroke shows where to begin.
    std::vector<bool> first(static_cast<size_t>(count), false);
    for (const auto& stroke : strokes)
        first[static_cast<size_t>(stroke.first)] = true;
    for (int i = 0; i < count; ++i) {
        if (Image* dot = points->GetChild(i)->GetComponent<Image>())
            dot->SetEnabled(first[static_cast<size_t>(i)]);
    }
}

void TracingActivity::Measure(glm::vec3 position) {
    Transform* points = pointsParent.get();
    const int count = points->childCount();
    for (const auto& [first, last] : Strokes(strokeStarts, count)) {
        // On the way to a stroke's first point the finger is not on the path yet.
        if (curIndex <= first || curIndex > last) continue;
        float nearest = -1;
        for (int j = std::max(first + 1, curIndex - 2); j <= std::min(last, curIndex + 1); ++j) {
            const float d = DistanceToSegment(position, points->GetChild(j - 1)->position(),
                                              points->GetChild(j)->position());
            nearest = nearest < 0 ? d : std::min(nearest, d);
        }
        if (nearest < 0) return;
        ++measured_;
        if (nearest / ActivityFrame::CanvasScale(points) <= kPathTolerance) ++onPath_;
        return;
    }
}

int TracingActivity::stars() const {
    if (level_ != 3) return 0;
    if (measured_ == 0) return 3;
    const float share = static_cast<float>(onPath_) / static_cast<float>(measured_);
    return share >= 0.85f ? 3 : share >= 0.6f ? 2 : 1;
}

std::string TracingActivity::StarsId(const std::string& templatePath) {
    const size_t slash = templatePath.rfind('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

namespace {
bool Scanning() {
    const FocusNavigator* focus = FocusNavigator::Current();
    return focus && focus->scan() != FocusNavigator::Scan::Off;
}
}  // namespace

void TracingActivity::OnEnable() {
    // Return and Space trace here rather than press the focused button. With switch access the figure is
    // one of the things the scan steps through instead, and pressing it starts the pen.
    if (!Scanning()) ClaimKeys();
}

void TracingActivity::ClaimKeys() {
    FocusNavigator* focus = FocusNavigator::Current();
    if (!focus || complete || keysClaimed_) return;
    focus->ClaimPress();
    keysClaimed_ = true;
}

void TracingActivity::OfferFigureToTheScan() {
    GameObject* figure = finalLetter ? finalLetter->gameObject() : nullptr;
    if (!figure || !Scanning() || figure->GetComponent<FocusTarget>()) return;
    figure->AddComponent<FocusTarget>()->onPress.AddListener([self = Ref<TracingActivity>(this)] {
        TracingActivity* a = self.get();
        if (!a || a->complete) return;
        // The switch that started the pen stops it; till then the scan waits.
        a->penOn_ = true;
        a->penFrame_ = Time::frameCount();
        a->ClaimKeys();
    });
}

void TracingActivity::OnDisable() {
    ReleaseKeys();
}

void TracingActivity::ReleaseKeys() {
    if (!keysClaimed_) return;
    keysClaimed_ = false;
    if (FocusNavigator* focus = FocusNavigator::Current()) focus->ReleasePress();
}

void TracingActivity::Update() {
    if (complete) return;
    if (Input::touchCount() > 0) {
        penDown_ = false;
        Check(glm::vec3(Input::GetTouch(0).position, 0));
        return;
    }
    // Held keys draw while held; a switch starts the pen and stops it again. The press that opened the
    // activity (in this same frame) is not one of them.
    if (Time::frameCount() == startFrame_) {
        penOn_ = false;
    } else if (Scanning()) {
        if (penOn_ && Time::frameCount() != penFrame_ && FocusNavigator::PressKeyDown()) {
            penOn_ = false;
            ReleaseKeys();
        }
    } else {
        penOn_ = Input::GetKey(KeyCode::Return) || Input::GetKey(KeyCode::Space);
    }
    if (penOn_)
        MovePen(Time::deltaTime());
    else
        penDown_ = false;
}

void TracingActivity::MovePen(float seconds) {
    Transform* points = pointsParent.get();
    if (!points || curIndex < 0 || curIndex >= points->childCount()) return;
    const glm::vec3 target = points->GetChild(curIndex)->position();
    // A new stroke starts on the point to reach, as a finger put down there would.
    if (!penDown_) {
        penDown_ = true;
        pen_ = target;
    } else {
        const glm::vec3 way = target - pen_;
        const float left = glm::length(way);
        const float step = kPenSpeed * ActivityFrame::CanvasScale(points) * seconds;
        pen_ = left <= step ? target : pen_ + way * (step / left);
    }
    Check(pen_);
}

void TracingActivity::Check(glm::vec3 position) {
    Transform* points = pointsParent.get();
    if (!points || curIndex < 0 || curIndex >= points->childCount()) return;
    if (level_ == 3) Measure(position);
    Transform* point = points->GetChild(curIndex);
    if (glm::length(position - point->position()) / ActivityFrame::CanvasScale(points) >= kReachDistance)
        return;

    SoundManager* sound = Toolbox::Soundmanager();
    if (curIndex + 1 < points->childCount()) {
        if (Image* dot = point->GetComponent<Image>()) dot->SetColor(Color(0, 1, 0, 1));
        if (sound) sound->PlaySound(sound->popup, true);
        ++curIndex;
        points->GetChild(curIndex)->SetLocalScale(glm::vec3(1.25f, 1.25f, 0));
        return;
    }

    complete = true;
    ReleaseKeys();
    Finish();
    if (Image* letter = finalLetter.get()) {
        if (GameplayScript* runner = Toolbox::GameplayScript()) letter->SetColor(runner->Get_RandomColor());
    }
    StartCoroutine(ActivityFrame::ShowRewardAfterTime(1, finalLetter ? finalLetter->gameObject() : nullptr));
    if (sound) sound->PlaySound(sound->ding);
    StartCoroutine(ActivityFrame::EnableObjAfterDelay(nextBtn, 1));
    PlaySuccessSound();
    // The sub-menu's tick: the figure is traced, however the child leaves afterwards.
    ActivityCompletion::Completed(templatePath);
}

void TracingActivity::Finish() {
    Levels::Outcome outcome = mistakes == 0 ? Levels::Outcome::Clean : Levels::Outcome::WithMistakes;
    if (level_ == 3) {
        const int earned = stars();
        Levels::SetStars(StarsId(templatePath), earned);
        // Far from the path most of the way is a try that did not work yet.
        outcome = earned == 3   ? Levels::Outcome::Clean
                  : earned == 2 ? Levels::Outcome::WithMistakes
                                : Levels::Outcome::Failed;
        if (GameObject* shown = starsShown.get()) {
            Transform* row = shown->transform();
            for (int i = 0; i < row->childCount(); ++i) {
                if (Image* star = row->GetChild(i)->GetComponent<Image>())
                    star->SetColor(i < earned ? Color(1, 1, 1, 1) : Color(0.3f, 0.3f, 0.35f, 0.45f));
            }
            shown->SetActive(true);
            shown->transform()->SetLocalScale(glm::vec3(0.3f, 0.3f, 1));
            Tween::Scale(shown, glm::vec3(1), 0.4f).SetEase(Ease::OutBack);
        }
    }
    // Before the reward shows: it celebrates a level that rose.
    Levels::Record(kKind, outcome);
}

void TracingActivity::PlaySuccessSound() {
    ActivityFrame::PlaySuccessSound(*this, successSound, successSoundDelay);
}

void TracingActivity::PlayTitleSound() {
    // Said at once, as a line of its own: on the voice channel, so it never talks over another.
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->QueueVoiceover(titleSound, gameObject());
}

void TracingActivity::EndActivity() {
    GameObject* next = nextBtn.get();
    if (next && next->activeInHierarchy()) {
        CompleteActivity();
        return;
    }
    // A figure begun and left unfinished is a try that did not work.
    if (!complete && curIndex > 0) Levels::Record(kKind, Levels::Outcome::Failed);
    ActivityFrame::EndActivity(gameObject(), &SoundManager::buttonPressYes);
}

void TracingActivity::CompleteActivity() {
    ActivityFrame::CompleteActivity(gameObject());
}

void TracingActivity::RestartActivity() {
    StartCoroutine(ResetScreen(0));
}

Routine TracingActivity::ResetScreen(float sec) {
    // Needed even for zero seconds: without a co_await in its body this function would not be a
    // coroutine and would have to return a Routine itself.
    co_await WaitForSeconds{sec};
    // Nothing to put back: the points only move forward and a restart keeps what was traced.
}

}  // namespace tamsolo
