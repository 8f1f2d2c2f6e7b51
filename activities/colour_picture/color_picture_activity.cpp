/*
 * Runs a colouring page in which a pressed swatch sets the paint and a pressed region takes it.
 * Start reads the level: level 1 paints the small regions in advance, level 2 leaves the page
 * free, and level 3 opens spoken requests that each press on a region is checked against. Free
 * painting reaches the end through CountPainted, requests through NextRequest, and both meet in
 * Finish, which acts once. A region is known by its sibling index under regionsParent, and the
 * per-region lists and flags share that index.
 */
#include "activities/colour_picture/color_picture_activity.h"

#include <algorithm>
#include <cmath>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/screen_capture.h"
#include "platform/services/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void ColorPictureActivity::describe(Type<ColorPictureActivity>& t) {
    t.field("lastColorSelected", &ColorPictureActivity::lastColorSelected)
        .field("curColor", &ColorPictureActivity::curColor)
        .field("titleSoundDelay", &ColorPictureActivity::titleSoundDelay)
        .field("titleSound", &ColorPictureActivity::titleSound)
        .field("regionsParent", &ColorPictureActivity::regionsParent)
        .field("backgroundRegion", &ColorPictureActivity::backgroundRegion)
        .field("flash", &ColorPictureActivity::flash)
        .field("flashSeconds", &ColorPictureActivity::flashSeconds)
        .field("cameraSound", &ColorPictureActivity::cameraSound)
        .field("templatePath", &ColorPictureActivity::templatePath)
        .field("regionColours", &ColorPictureActivity::regionColours)
        .field("regionNames", &ColorPictureActivity::regionNames)
        .field("regionNameSounds", &ColorPictureActivity::regionNameSounds)
        .field("paletteColours", &ColorPictureActivity::paletteColours)
        .field("paletteSounds", &ColorPictureActivity::paletteSounds)
        .field("requestSound", &ColorPictureActivity::requestSound)
        .method<&ColorPictureActivity::OnPressColor>("OnPressColor")
        .method<&ColorPictureActivity::OnPressImg>("OnPressImg")
        .method<&ColorPictureActivity::SayColorName>("SayColorName")
        .method<&ColorPictureActivity::OnPress_TakeScreenshot>("OnPress_TakeScreenshot")
        .method<&ColorPictureActivity::PlayTitleSound>("PlayTitleSound")
        .method<&ColorPictureActivity::EndActivity>("EndActivity")
        .method<&ColorPictureActivity::ResetScreen>("ResetScreen")
        .method<&ColorPictureActivity::SayRequest>("SayRequest");
}

namespace {
bool SameColour(const Color& a, const Color& b) {
    // Channels one 8-bit step apart (about 0.0039) count as equal, two steps (about 0.0078) do
    // not; this absorbs rounding. Alpha is not compared.
    constexpr float kNear = 1.5f / 255;
    return std::abs(a.r - b.r) < kNear && std::abs(a.g - b.g) < kNear && std::abs(a.b - b.b) < kNear;
}

template <typename T>
const T* At(const std::vector<T>& v, int i) {
    // Gives null for an index out of range, including the -1 that stands for no region or no
    // request. The pointer is into the vector, so it must not be kept across a change to it.
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void ColorPictureActivity::Start() {
    PlayTitleSound();
    level = Levels::Of(kKind);
    if (level == 1) PrefillSmall();
    if (level < 3) return;
    const bool named =
        std::any_of(regionNames.begin(), regionNames.end(), [](const auto& n) { return !n.empty(); });
    if (!named || paletteColours.empty()) return;  // a page with nothing to ask for is coloured as at level 2
    NextRequest();
}

bool ColorPictureActivity::SmallRegion(int region) const {
    Transform* regions = regionsParent.get();
    if (!regions || region < 0 || region >= regions->childCount()) return false;
    const auto* rect = dynamic_cast<const RectTransform*>(regions->GetChild(region));
    if (!rect) return false;
    const glm::vec2 size = rect->size();
    // The shorter side decides: a region of 300 by 80 is small, one of 100 by 100 is not.
    return std::min(size.x, size.y) < kSmallRegion;
}

bool ColorPictureActivity::Open(int region) const {
    return level != 1 || !SmallRegion(region);
}

int ColorPictureActivity::RegionIndex(const Image* img) const {
    const Transform* regions = regionsParent.get();
    // Only a direct child of regionsParent has an index. An image elsewhere, such as a background
    // kept outside that parent, gives -1.
    return regions && img && img->transform()->parent() == regions ? img->transform()->GetSiblingIndex() : -1;
}

void ColorPictureActivity::PrefillSmall() {
    Transform* regions = regionsParent.get();
    if (!regions) return;
    // Growing keeps the flags already set and adds unpainted ones for the rest.
    painted_.resize(static_cast<size_t>(regions->childCount()), false);
    for (int k = 0; k < regions->childCount(); ++k) {
        if (!SmallRegion(k)) continue;
        auto* img = regions->GetChild(k)->GetComponent<Image>();
        if (!img) continue;
        const Color* own = At(regionColours, k);
        img->SetColor(own ? *own : Color::White());
        // Taps go through to what lies under it: it is not the child's to paint at this level.
        img->SetRaycastTarget(false);
        // Counted as painted from the start, so that the big regions alone can complete the page.
        painted_[static_cast<size_t>(k)] = true;
    }
}

void ColorPictureActivity::NextRequest() {
    // Cleared before the choice, so that no old request stays open when the page finishes instead.
    requestRegion_ = -1;
    requestColour_ = -1;
    std::vector<int> candidates;
    asked_.resize(regionNames.size(), false);
    for (int k = 0; k < static_cast<int>(regionNames.size()); ++k) {
        if (!regionNames[static_cast<size_t>(k)].empty() && !asked_[static_cast<size_t>(k)])
            candidates.push_back(k);
    }
    // Ends after kRequests requests, or sooner when the names run out: a page whose regions are
    // named roof, wing and wing has two requests to give.
    if (requestsDone_ >= kRequests || candidates.empty()) {
        Finish();
        return;
    }
    // The upper bound is exclusive, so the result is a valid index into the candidates.
    requestRegion_ = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    requestColour_ = Random::Range(0, static_cast<int>(paletteColours.size()));
    // A name asked once is not asked again (two wings are one request).
    for (size_t k = 0; k < regionNames.size(); ++k) {
        if (regionNames[k] == regionNames[static_cast<size_t>(requestRegion_)]) asked_[k] = true;
    }
    tally_.NewTask();
    SayRequest();
}

void ColorPictureActivity::SayRequest() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound || requestRegion_ < 0) return;
    const auto* regionName = At(regionNameSounds, requestRegion_);
    const auto* colour = At(paletteSounds, requestColour_);
    // Three parts in turn: each waits under an owner of its own, as a newer line of one owner replaces its
    // waiting one. Queued, so that the title or the praise is heard to its end first.
    sound->QueueVoiceover(requestSound, gameObject());
    if (Transform* regions = regionsParent.get()) {
        sound->QueueVoiceover(regionName ? *regionName : nullptr, regions->gameObject());
        if (Transform* picture = regions->parent())
            sound->QueueVoiceover(colour ? *colour : nullptr, picture->gameObject());
    }
}

// Regions are compared by name, not by index: when a wing is asked for, either of two regions
// named wing will do.
bool ColorPictureActivity::Fulfils(int region) const {
    const auto* asked = At(regionNames, requestRegion_);
    const auto* pressed = At(regionNames, region);
    const Color* colour = At(paletteColours, requestColour_);
    // A swatch must have been picked, because the paint starts white and would otherwise fulfil a
    // request for white with nothing chosen.
    return asked && pressed && colour && *asked == *pressed && lastColorSelected &&
           SameColour(curColor, *colour);
}

void ColorPictureActivity::OnPressColor(Image* img) {
    if (!img) return;
    curColor = img->color();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->pick);
    // The colour is read and the sound played even for the swatch already picked; only its look
    // needs no change.
    if (lastColorSelected.get() == img->transform()) return;
    ShowPicked(lastColorSelected.get(), false);
    lastColorSelected = Ref<Transform>(img->transform());
    ShowPicked(img->transform(), true);
}

void ColorPictureActivity::ShowPicked(Transform* swatch, bool picked) {
    if (!swatch) return;
    swatch->SetLocalScale(glm::vec3(picked ? kPickedScale : 1.0f));
    const float lift = picked ? kPickedLift : -kPickedLift;
    // The lift is relative to where the swatch stands, so each pick must be undone exactly once:
    // from y 40 it rises to 52 and comes back to 40. Two picks in a row would leave it too high.
    swatch->SetLocalPosition(swatch->localPosition() + glm::vec3(0, lift, 0));
    for (int i = 0; i < swatch->childCount(); ++i) {
        GameObject* child = swatch->GetChild(i)->gameObject();
        if (child->name == kPickedRing) child->SetActive(picked);
    }
}

void ColorPictureActivity::OnPressImg(Image* img) {
    if (!img) return;
    const int region = RegionIndex(img);
    // A region closed at this level ignores the press, with no sound and no mistake.
    if (region >= 0 && !Open(region)) return;
    SoundManager* sound = Toolbox::Soundmanager();
    // An image with no region index is not judged against the request; it goes on to the free
    // painting below.
    if (region >= 0 && requestRegion_ >= 0) {
        // A request is open: only what it asks for takes the paint; anything else is a mistake.
        if (!Fulfils(region)) {
            tally_.Wrong();
            if (sound) sound->PlaySound(sound->buttonPressNo);
            // The repeated request is queued, so the line now speaking is stopped first; otherwise
            // the child would wait for it to end.
            if (sound) sound->StopVoiceover();
            SayRequest();
            return;
        }
        if (sound) sound->PlaySound(sound->ding);
        img->SetColor(curColor);
        // Must come before NextRequest, which compares this count with kRequests. The painted
        // flags are not touched on this path, as the requests decide when the page ends.
        ++requestsDone_;
        NextRequest();
        return;
    }
    if (sound) sound->PlaySound(sound->color);
    img->SetColor(curColor);
    // Before any swatch is picked the paint is the page's own white: nothing is coloured yet.
    if (lastColorSelected) CountPainted(img);
}

void ColorPictureActivity::CountPainted(const Image* img) {
    Transform* regions = regionsParent.get();
    if (done_ || !regions) return;
    painted_.resize(static_cast<size_t>(regions->childCount()), false);
    if (img == backgroundRegion.get()) {
        backgroundPainted_ = true;
    } else if (img->transform()->parent() == regions) {
        painted_[static_cast<size_t>(img->transform()->GetSiblingIndex())] = true;
    } else {
        // An image that is neither the background nor a direct child of regionsParent takes the
        // paint but does not count towards the page.
        return;
    }
    if (std::find(painted_.begin(), painted_.end(), false) != painted_.end()) return;
    // The background is required only when the page has one.
    if (backgroundRegion && !backgroundPainted_) return;
    Finish();
}

void ColorPictureActivity::Finish() {
    Transform* regions = regionsParent.get();
    // ResetScreen leaves done_ set, so a page wiped and coloured again brings no second sticker,
    // praise or level record.
    if (done_ || !regions) return;
    done_ = true;
    // With the request closed, later presses paint freely instead of being judged.
    requestRegion_ = -1;
    Levels::Record(kKind, tally_.outcome());
    // The sticker is granted as the routine starts; the second of delay holds back only the popup.
    StartCoroutine(ActivityFrame::ShowRewardAfterTime(1, Ref<GameObject>(regions->gameObject())));
    // No clip of its own is given, so a random success clip is drawn.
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
        // A failed capture is answered with the refusal sound alone, so that the shutter and flash
        // appear only when a picture was saved.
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
    c.a = 0.85f;
    image->SetColor(c);
    // The capture may have held this frame for a good part of a second in a window (the read back from
    // the screen and the encoding): the fade is timed from the first frame drawn after it, or it would
    // be over before it was ever seen.
    co_await WaitForFrame{};
    const float start = Time::unscaledTime();
    // Unscaled time lets the fade run on while the game is paused. With flashSeconds at 0.35, the
    // alpha is 0.85 at the start and 0.425 at 0.175 seconds. With flashSeconds at 0 the loop is
    // skipped, so nothing is divided by zero.
    for (float t = 0; t < flashSeconds; t = Time::unscaledTime() - start) {
        c.a = 0.85f * (1 - t / flashSeconds);
        image->SetColor(c);
        co_await WaitForFrame{};
    }
    object->SetActive(false);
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
    if (Image* background = backgroundRegion.get()) background->SetColor(Color::White());
    // The flags are emptied before PrefillSmall runs, since it sets those of the small regions
    // anew. An open request and its count are left as they are.
    painted_.clear();
    backgroundPainted_ = false;
    // The loop above turned the small regions white too, so at level 1 they get their own colours
    // back.
    if (level == 1) PrefillSmall();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
}

}  // namespace tamsolo
