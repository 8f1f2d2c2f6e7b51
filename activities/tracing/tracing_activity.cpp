#include "activities/tracing/tracing_activity.h"

#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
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
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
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
    ActivityFrame::EndActivity(gameObject(), &SoundManager::buttonPressYes);
}

void TracingActivity::CompleteActivity() {
    ActivityFrame::CompleteActivity(gameObject());
}

void TracingActivity::RestartActivity() {
    StartCoroutine(ResetScreen(0));
}

Routine TracingActivity::ResetScreen(float sec) {
    co_await WaitForSeconds{sec};
    // Nothing to put back: the points only move forward and a restart keeps what was traced.
}

}  // namespace tamsolo
