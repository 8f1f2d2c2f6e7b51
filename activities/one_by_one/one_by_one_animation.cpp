/*
 * Plays a narrated reveal as a chain of timed coroutines: StartAnimation dims the pictures and
 * starts Step_1, and each step ends by starting the next, up to Finish. Finish either goes
 * straight to Done or first hands some pictures to the PictureOrder panel, whose callback calls
 * Done. revealing_ stays true for that whole stretch, the ordering task included. Start has to run
 * first, since it reads the level and collects the images the steps walk through. RevealTime and
 * EndLineTime work out the same schedule without playing it, so they must change along with the
 * waits in the steps.
 */
#include "activities/one_by_one/one_by_one_animation.h"

#include <algorithm>
#include <string>

#include "activities/activity_frame.h"
#include "activities/one_by_one/picture_order.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tamsolo {

namespace {
// A missing clip counts as zero seconds, so the waits built on it shrink to their fixed pauses.
float LengthOf(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->length() : 0.0f;
}

void ReportFault(const std::string& text) {
    if (GameManager* gm = Toolbox::GameManager()) gm->Log_ImplementationError("OneByOneAnimation: " + text);
}

void Say(const std::shared_ptr<AudioClip>& clip) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(clip);
}
}  // namespace

void OneByOneAnimation::describe(Type<OneByOneAnimation>& t) {
    t.field("objectsParent", &OneByOneAnimation::objectsParent)
        .field("disableObjectColor", &OneByOneAnimation::disableObjectColor)
        .field("startSound", &OneByOneAnimation::startSound)
        .field("endSound", &OneByOneAnimation::endSound)
        .field("objectsSound", &OneByOneAnimation::objectsSound)
        .field("afterStartSoundDelay", &OneByOneAnimation::afterStartSoundDelay)
        .field("objectsInbetweenSoundDelay", &OneByOneAnimation::objectsInbetweenSoundDelay)
        .field("beforeEndSoundDelay", &OneByOneAnimation::beforeEndSoundDelay)
        .field("nextBtn", &OneByOneAnimation::nextBtn)
        .field("order", &OneByOneAnimation::order)
        .method<&OneByOneAnimation::StartAnimation>("StartAnimation")
        .method<&OneByOneAnimation::EndActivity>("EndActivity")
        .method<&OneByOneAnimation::CompleteActivity>("CompleteActivity");
}

void OneByOneAnimation::Start() {
    level = Levels::Of(kKind);
    // GetObjectsImg only appends, so the list must be empty for index i to mean child i.
    objectImg.clear();
    GetObjectsImg();
    // Dimmed from the start: the finished picture is what the reveal shows, not what the child sees first.
    for (auto& img : objectImg) {
        if (Image* i = img.get()) i->SetColor(disableObjectColor);
    }
    // Both faults are only logged and the reveal still runs. With 5 pictures and 3 lines, Length
    // gives 0 for pictures 3 and 4, so picture 4 follows after the bare pause.
    if (!OwnButton()) ReportFault("its object carries no button");
    if (objectsSound.size() < static_cast<size_t>(objectsCount))
        ReportFault(std::to_string(objectsCount) + " objects but " + std::to_string(objectsSound.size()) +
                    " lines");
}

void OneByOneAnimation::GetObjectsImg() {
    Transform* parent = objectsParent ? objectsParent.get() : transform();
    objectsCount = parent->childCount();
    for (int i = 0; i < objectsCount; ++i) {
        Image* img = parent->GetChild(i)->GetComponent<Image>();
        // An entry is added even for a child without an image, so that objectImg[i] still belongs
        // with objectsSound[i].
        if (!img) ReportFault("object " + std::to_string(i) + " has no image");
        objectImg.emplace_back(img);
    }
}

Button* OneByOneAnimation::OwnButton() const {
    return gameObject()->GetComponent<Button>();
}

GameObject* OneByOneAnimation::Activity() const {
    GameObject* o = gameObject();
    while (o->parent())
        o = o->parent();
    return o;
}

void OneByOneAnimation::EndActivity() {
    ActivityFrame::EndActivity(Activity(), &SoundManager::buttonPressYes);
}

void OneByOneAnimation::CompleteActivity() {
    ActivityFrame::CompleteActivity(Activity());
}

void OneByOneAnimation::StartAnimation() {
    // A second call would start another chain of steps over the same pictures. The disabled button
    // stops taps, this flag stops calls from elsewhere.
    if (revealing_) return;
    revealing_ = true;
    if (Button* own = OwnButton()) own->SetInteractable(false);
    for (auto& img : objectImg) {
        if (Image* i = img.get()) i->SetColor(disableObjectColor);
    }
    StartCoroutine(Step_1());
}

float OneByOneAnimation::Length(int i) const {
    // Out-of-range indexes are expected: WaitBefore(0) asks for line -1, and so does Step_3 when
    // there are no pictures.
    return i >= 0 && static_cast<size_t>(i) < objectsSound.size() ? LengthOf(objectsSound[i]) : 0.0f;
}

// With lines of 2 s and 3 s and a pause of 0.5 s, picture 0 waits max(2, 0) + 0.5 = 2.5 s and
// picture 1 waits max(3, 2) + 0.5 = 3.5 s.
float OneByOneAnimation::WaitBefore(int i) const {
    // The coming line's length, as the reveal's pacing has it, but never less than the line still being
    // said, so that each line is heard to its end.
    return std::max(Length(i), Length(i - 1)) + objectsInbetweenSoundDelay;
}

float OneByOneAnimation::RevealTime(int i) const {
    float t = LengthOf(startSound) + afterStartSoundDelay;
    // Continuing that example with a 4 s start line and 0.5 s after it, picture 0 shows at 7 s and
    // picture 1 at 10.5 s.
    for (int k = 0; k <= i; ++k)
        t += WaitBefore(k);
    return t;
}

float OneByOneAnimation::EndLineTime() const {
    const float lastReveal =
        objectsCount > 0 ? RevealTime(objectsCount - 1) : LengthOf(startSound) + afterStartSoundDelay;
    return lastReveal + Length(objectsCount - 1) + beforeEndSoundDelay;
}

Routine OneByOneAnimation::Step_1() {
    Say(startSound);
    // The clip plays during this wait, so its length has to be counted in for the pause to follow
    // it.
    co_await WaitForSeconds{LengthOf(startSound) + afterStartSoundDelay};
    StartCoroutine(Step_2());
}

Routine OneByOneAnimation::Step_2() {
    for (int i = 0; i < objectsCount; ++i) {
        co_await WaitForSeconds{WaitBefore(i)};
        if (Image* img = static_cast<size_t>(i) < objectImg.size() ? objectImg[i].get() : nullptr)
            img->SetColor(Color::White());
        Say(static_cast<size_t>(i) < objectsSound.size() ? objectsSound[i] : nullptr);
    }
    StartCoroutine(Step_3());
}

Routine OneByOneAnimation::Step_3() {
    // With no pictures there is no last line to wait for: only the pause.
    co_await WaitForSeconds{Length(objectsCount - 1) + beforeEndSoundDelay};
    Say(endSound);
    StartCoroutine(Finish());
}

Routine OneByOneAnimation::Finish() {
    co_await WaitForSeconds{LengthOf(endSound)};
    // Ask takes no fewer than two pictures. Without an ordering task the run counts as clean.
    if (level > 1 && order && objectsCount >= 2) {
        AskOrder();
        co_return;
    }
    Done(Levels::Outcome::Clean);
}

// Ends a run, whether reached from Finish or from the panel's callback. revealing_ must be cleared
// along with enabling the button, or the next press would return early in StartAnimation.
void OneByOneAnimation::Done(Levels::Outcome outcome) {
    Levels::Record(kKind, outcome);
    revealing_ = false;
    if (Button* own = OwnButton()) own->SetInteractable(true);
    if (GameObject* next = nextBtn.get()) next->SetActive(true);
}

void OneByOneAnimation::AskOrder() {
    // `level` of the pictures, kept in the order they came: which ones is drawn each time.
    const int count = std::min(level, objectsCount);
    std::vector<int> chosen;
    for (int i = 0; i < objectsCount; ++i)
        chosen.push_back(i);
    // Erasing at random keeps the remaining indexes ascending. With 5 pictures at level 3,
    // {0,1,2,3,4} may lose position 1 and then position 3, which leaves {0,2,3}.
    while (static_cast<int>(chosen.size()) > count)
        chosen.erase(chosen.begin() + Random::Range(0, static_cast<int>(chosen.size())));
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i : chosen) {
        const Image* img =
            static_cast<size_t>(i) < objectImg.size() ? objectImg[static_cast<size_t>(i)].get() : nullptr;
        pictures.push_back(img ? img->sprite() : nullptr);
    }
    // The callback can run before Ask returns, when the panel refuses the task, so code added
    // after this call can't count on the run still being open.
    order->Ask(pictures, [this] { Done(order ? order->outcome() : Levels::Outcome::Clean); });
}

}  // namespace tamsolo
