#include "activities/colour_picture/color_picture_activity.h"

#include <algorithm>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/screen_capture.h"
#include "platform/services/data_folder.h"
#include "platform/ui/image.h"

namespace tamsolo {

void ColorPictureActivity::describe(Type<ColorPictureActivity>& t) {
    t.field("lastColorSelected", &ColorPictureActivity::lastColorSelected)
        .field("curColor", &ColorPictureActivity::curColor)
        .field("titleSoundDelay", &ColorPictureActivity::titleSoundDelay)
        .field("titleSound", &ColorPictureActivity::titleSound)
        .field("regionsParent", &ColorPictureActivity::regionsParent)
        .field("flash", &ColorPictureActivity::flash)
        .field("flashSeconds", &ColorPictureActivity::flashSeconds)
        .field("cameraSound", &ColorPictureActivity::cameraSound)
        .field("templatePath", &ColorPictureActivity::templatePath)
        .method<&ColorPictureActivity::OnPressColor>("OnPressColor")
        .method<&ColorPictureActivity::OnPressImg>("OnPressImg")
        .method<&ColorPictureActivity::SayColorName>("SayColorName")
        .method<&ColorPictureActivity::OnPress_TakeScreenshot>("OnPress_TakeScreenshot")
        .method<&ColorPictureActivity::PlayTitleSound>("PlayTitleSound")
        .method<&ColorPictureActivity::EndActivity>("EndActivity")
        .method<&ColorPictureActivity::ResetScreen>("ResetScreen");
}

void ColorPictureActivity::OnPressColor(Image* img) {
    if (!img) return;
    curColor = img->color();
    if (Transform* previous = lastColorSelected.get()) previous->SetLocalScale(glm::vec3(1));
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->pick);
    lastColorSelected = Ref<Transform>(img->transform());
    img->transform()->SetLocalScale(glm::vec3(kPickedScale));
}

void ColorPictureActivity::OnPressImg(Image* img) {
    if (!img) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->color);
    img->SetColor(curColor);
    // Before any swatch is picked the paint is the page's own white: nothing is coloured yet.
    if (lastColorSelected) CountPainted(img);
}

void ColorPictureActivity::CountPainted(const Image* img) {
    Transform* regions = regionsParent.get();
    if (done_ || !regions || img->transform()->parent() != regions) return;
    painted_.resize(static_cast<size_t>(regions->childCount()), false);
    painted_[static_cast<size_t>(img->transform()->GetSiblingIndex())] = true;
    if (std::find(painted_.begin(), painted_.end(), false) != painted_.end()) return;
    done_ = true;
    StartCoroutine(ActivityFrame::ShowRewardAfterTime(1, Ref<GameObject>(regions->gameObject())));
    ActivityFrame::PlaySuccessSound(*this, nullptr, 1);
    // The sub-menu's tick: the page is coloured, however the child leaves afterwards.
    ActivityCompletion::Completed(templatePath);
}

void ColorPictureActivity::SayColorName(std::shared_ptr<AudioClip> clip) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(std::move(clip));
}

void ColorPictureActivity::OnPress_TakeScreenshot() {
    SoundManager* sound = Toolbox::Soundmanager();
    // The screen as the child painted it: captured before the flash shows.
    if (!CaptureScreenshot(DataFolder::Path(), kCaptureFileName, ImageFormat::Jpeg)) {
        if (sound) sound->PlaySound(sound->buttonPressNo);
        return;
    }
    if (sound) sound->PlaySound(cameraSound);
    if (flash) StartCoroutine(Flash());
}

Routine ColorPictureActivity::Flash() {
    Image* image = flash.get();
    if (!image) co_return;
    GameObject* object = image->gameObject();
    object->SetActive(true);
    Color c = image->color();
    const float start = Time::unscaledTime();
    for (float t = 0; t < flashSeconds; t = Time::unscaledTime() - start) {
        c.a = 0.85f * (1 - t / flashSeconds);
        image->SetColor(c);
        co_await WaitForFrame{};
    }
    object->SetActive(false);
}

void ColorPictureActivity::Start() {
    PlayTitleSound();
}

void ColorPictureActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

void ColorPictureActivity::EndActivity() {
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void ColorPictureActivity::ResetScreen() {
    Transform* regions = regionsParent.get();
    if (!regions) return;
    for (int i = 0; i < regions->childCount(); ++i) {
        if (auto* img = regions->GetChild(i)->GetComponent<Image>()) img->SetColor(Color::White());
    }
    painted_.clear();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
}

}  // namespace tamsolo
