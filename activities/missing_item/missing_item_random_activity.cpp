#include "activities/missing_item/missing_item_random_activity.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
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
    const size_t n = content.size();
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

void MissingItemRandomActivity::Update() {
    Transform* held = pressedOption.get();
    if (!held || Input::touchCount() == 0) return;
    held->SetPosition(glm::vec3(Input::GetTouch(0).position, 0));
}

void MissingItemRandomActivity::InitiateValues() {
    // Any item with two neighbours can be asked: 1 … n−2, so the last item shows as a right neighbour.
    const int n = static_cast<int>(content.size());
    ans = n - 2 >= 1 ? Random::Range(1, n - 1) : 1;
    PopulateFields();
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
}

void MissingItemRandomActivity::PopulateFields() {
    const int n = static_cast<int>(content.size());
    auto item = [&](int i) { return i >= 0 && i < n ? content[i] : nullptr; };
    if (Image* first = firstItem.get()) first->SetSprite(item(ans - 1));
    if (Image* second = secondItem.get()) second->SetSprite(item(ans + 1));
    SetOptionValues();
}

void MissingItemRandomActivity::SetOptionValues() {
    const int count = static_cast<int>(options.size());
    if (count == 0) return;
    // The answer may stand in any option.
    ansPlace = Random::Range(0, count);
    // Every item but the answer may be a wrong option, the last one included.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(content.size()); ++i) {
        if (i != ans) candidates.push_back(i);
    }
    for (int k = 0; k < count; ++k) {
        Image* option = options[k].get();
        if (k == ansPlace) {
            if (option && ans < static_cast<int>(content.size())) option->SetSprite(content[ans]);
            continue;
        }
        if (candidates.empty()) {
            if (option) option->SetSprite(nullptr);
            continue;
        }
        const int j = Random::Range(0, static_cast<int>(candidates.size()));
        if (option) option->SetSprite(content[candidates[j]]);
        candidates.erase(candidates.begin() + j);
    }
}

void MissingItemRandomActivity::OnPress_Options(Transform* obj) {
    for (size_t k = 0; k < options.size(); ++k) {
        if (!obj || !options[k] || options[k]->transform() != obj) continue;
        if (flying_) return;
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
    ansGiven = curPressedOption == ansPlace;
    Transform* gap = ansPos.get();
    pressedOption = Ref<Transform>();
    if (!gap) return;
    const float scale = ActivityFrame::CanvasScale(gap);
    // How far the finger went (the option jumps to the finger, so its own move says nothing), or for a
    // press without one how far the option was carried.
    const glm::vec2 now = pressedByTouch_ && Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                                     : glm::vec2(held->position());
    const float travelled = glm::length(now - pressTouch_) / scale;
    if (travelled < kTapDistance) {
        StartCoroutine(FlyToGap(Ref<Transform>(held), curPressedOption));
        return;
    }
    const float d = glm::length(gap->position() - held->position()) / scale;
    if (d < kDropDistance) {
        held->SetPosition(gap->position());
        Judge(*held, ansGiven);
        return;
    }
    if (curPressedOption >= 0 && curPressedOption < static_cast<int>(optionPositions.size()))
        held->SetLocalPosition(optionPositions[curPressedOption]);
}

void MissingItemRandomActivity::Judge(Transform& option, bool right) {
    if (right)
        CorrectAns_Handling(option.gameObject());
    else
        WrongAns_Handling();
}

Routine MissingItemRandomActivity::FlyToGap(Ref<Transform> option, int32_t which) {
    flying_ = true;
    SetOptionsTouchable(false);
    const glm::vec3 from = option ? option->position() : glm::vec3(0);
    if (Transform* o = option.get()) o->SetAsLastSibling();  // over the others on its way
    for (float t = 0; t < kFlySeconds;) {
        co_await WaitForSeconds{0};
        t += Time::deltaTime();
        Transform* o = option.get();
        Transform* gap = ansPos.get();
        if (!o || !gap) break;
        const float k = std::min(1.0f, t / kFlySeconds);
        const float eased = 1 - (1 - k) * (1 - k);
        o->SetPosition(from + (gap->position() - from) * eased);
    }
    flying_ = false;
    Transform* o = option.get();
    Transform* gap = ansPos.get();
    if (!o || !gap) co_return;
    o->SetPosition(gap->position());
    Judge(*o, which == ansPlace);
}

std::shared_ptr<AudioClip> MissingItemRandomActivity::NameOf(int item) const {
    return item >= 0 && item < static_cast<int>(buttonSounds.size()) ? buttonSounds[item] : nullptr;
}

void MissingItemRandomActivity::CorrectAns_Handling(GameObject* filledGap) {
    DesignEvent("MissingItem_Solved");
    StartCoroutine(ActivityFrame::PlayVoiceoverAfterTime(NameOf(ans), 0));
    ActivityFrame::ShowReward(filledGap);
    PlaySuccessSound();
    if (GameObject* next = nextBtn.get()) next->SetActive(true);
}

void MissingItemRandomActivity::WrongAns_Handling() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(sound->Get_RandomFailSound());
    DesignEvent("MissingItem_WrongAns");
    StartCoroutine(ResetScreen(1));
}

void MissingItemRandomActivity::PlaySuccessSound() {
    SetOptionsTouchable(false);
    const auto answerName = NameOf(ans);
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
    for (size_t i = 0; i < options.size() && i < optionPositions.size(); ++i) {
        if (Image* option = options[i].get()) option->transform()->SetLocalPosition(optionPositions[i]);
    }
    SetOptionsTouchable(true);
    ansGiven = false;
}

void MissingItemRandomActivity::RestartActivity() {
    StartCoroutine(ResetScreen(0));
    InitiateValues();
}

void MissingItemRandomActivity::EndActivity() {
    if (gameObject()->IsDestroyPending()) return;
    DesignEvent("MissingItem_Back");
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void MissingItemRandomActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

}  // namespace tamsolo
