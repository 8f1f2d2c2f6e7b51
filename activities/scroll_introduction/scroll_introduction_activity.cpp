/*
 * Walks a child along a strip of pictures, one press at a time. A press is turned from a child
 * index into a sound index, the name is played, and when it is over one of three things follows: a
 * slide to the next item, a question about the items just heard, or the finish. From level 2 on,
 * HeardDueQuestion collects the items and AskAfter puts the question, handing on the slide or the
 * finish as its callback. askPending_ covers the wait before the question, and finished_ lets the
 * finish run once.
 */
#include "activities/scroll_introduction/scroll_introduction_activity.h"

#include <algorithm>

#include "activities/activity_frame.h"
#include "activities/picture_question.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace tamsolo {

namespace {
using PressByTransform = void (ScrollIntroductionActivity::*)(Transform*);
using PressByNumber = void (ScrollIntroductionActivity::*)(int);
}  // namespace

void ScrollIntroductionActivity::describe(Type<ScrollIntroductionActivity>& t) {
    t.field("bgImage", &ScrollIntroductionActivity::bgImage)
        .field("scrollContent", &ScrollIntroductionActivity::scrollContent)
        .field("extraElementsInScrollContent", &ScrollIntroductionActivity::extraElementsInScrollContent)
        .field("autoScrollOffset", &ScrollIntroductionActivity::autoScrollOffset)
        .field("titleSoundDelay", &ScrollIntroductionActivity::titleSoundDelay)
        .field("onPressTweenDuration", &ScrollIntroductionActivity::onPressTweenDuration)
        .field("titleSound", &ScrollIntroductionActivity::titleSound)
        .field("buttonSounds", &ScrollIntroductionActivity::buttonSounds)
        .field("itemNames", &ScrollIntroductionActivity::itemNames)
        .field("nextBtn", &ScrollIntroductionActivity::nextBtn)
        .field("question", &ScrollIntroductionActivity::question)
        // Bound methods are found by name, so the number form has a name of its own.
        .method<static_cast<PressByTransform>(&ScrollIntroductionActivity::OnPress_Img)>("OnPress_Img")
        .method<static_cast<PressByNumber>(&ScrollIntroductionActivity::OnPress_Img)>("OnPress_ImgNumber")
        .method<&ScrollIntroductionActivity::PlayTitleSound>("PlayTitleSound")
        .method<&ScrollIntroductionActivity::EndActivity>("EndActivity")
        .method<&ScrollIntroductionActivity::CompleteActivity>("CompleteActivity")
        .method<&ScrollIntroductionActivity::AutoScrollToNext>("AutoScrollToNext");
}

void ScrollIntroductionActivity::Start() {
    level = Levels::Of(kKind);
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
    Transform* content = scrollContent.get();
    if (!content) return;
    // The strip rests on its row: only its place along the strip is kept.
    glm::vec3 p = content->localPosition();
    content->SetLocalPosition(glm::vec3(p.x, 0, p.z));
    // The slide step becomes the width of the last child, so a strip whose last item is 400 wide
    // moves 400 at a time. Without children, or when the last one has no RectTransform, the
    // field's own value stays.
    if (content->childCount() > 0) {
        if (auto* last = dynamic_cast<RectTransform*>(content->GetChild(content->childCount() - 1)))
            autoScrollOffset = last->rect().width;
    }
}

void ScrollIntroductionActivity::Update() {
    // The child's own drag wins over a slide under way.
    ScrollRect* scroll = Scroll();
    Transform* content = scrollContent.get();
    if (scroll && content && scroll->dragging() && Tween::IsTweening(content->gameObject()))
        Tween::Cancel(content->gameObject());
}

ScrollRect* ScrollIntroductionActivity::Scroll() const {
    Transform* content = scrollContent.get();
    return content ? content->gameObject()->GetComponentInParent<ScrollRect>() : nullptr;
}

int ScrollIntroductionActivity::GetChildNumber(const Transform* obj) const {
    Transform* content = scrollContent.get();
    if (!content || !obj) return -1;
    for (int i = 0; i < content->childCount(); ++i) {
        if (content->GetChild(i) == obj) return i;
    }
    return -1;
}

void ScrollIntroductionActivity::OnPress_Img(Transform* obj) {
    const int n = GetChildNumber(obj);
    if (obj && obj->childCount() > 0)
        ActivityFrame::Tween(obj->GetChild(obj->childCount() - 1)->gameObject(), onPressTweenDuration);
    // The leading extra elements have no sound. With one extra, child 3 maps to sound 2, while
    // child 0 gives -1 and is refused below.
    const int k = n - extraElementsInScrollContent;
    if (n < 0 || k < 0 || k >= static_cast<int>(buttonSounds.size())) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("Could not get the Transform of button");
        return;
    }
    // The strip waits for the question: from the name that brings it until it is answered.
    if (askPending_ || (question && question->asking())) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(buttonSounds[k]);
    Transform* content = scrollContent.get();
    const bool last = n == content->childCount() - 1;
    // HeardDueQuestion stands first because it also notes the item, which has to happen on the
    // last one too. The second test catches a short remainder at the end: of five items, three
    // bring a question and the last two bring another, while of four the single one left is not
    // enough to choose from.
    if (HeardDueQuestion(k) || (last && level > 1 && sinceQuestion_.size() >= 2)) {
        // A slide still waiting from an earlier press would move the strip under the question.
        CancelInvoke("AutoScrollToNext");
        const Ref<GameObject> picture(obj->GetChild(obj->childCount() - 1)->gameObject());
        askPending_ = true;
        StartCoroutine(AskAfter(buttonSounds[k], [this, last, picture] {
            if (last)
                FinishAfter(nullptr, picture.get());
            else
                AutoScrollToNext();
        }));
    } else if (!last) {
        ScheduleSlide(buttonSounds[k]);
    } else {
        FinishAfter(buttonSounds[k], obj->GetChild(obj->childCount() - 1)->gameObject());
    }
}

// Expects k to be a valid index into buttonSounds, which the caller has checked. An item counts
// once: presses on 0, 0, 1, 2 make a question due at 2, not at 1. Items are noted at level 1 as
// well, though no question comes of it.
bool ScrollIntroductionActivity::HeardDueQuestion(int k) {
    heard_.resize(buttonSounds.size(), false);
    if (heard_[static_cast<size_t>(k)]) return false;
    heard_[static_cast<size_t>(k)] = true;
    sinceQuestion_.push_back(k);
    return level > 1 && question && static_cast<int>(sinceQuestion_.size()) >= kAskEvery;
}

std::shared_ptr<Sprite> ScrollIntroductionActivity::PictureOf(int k) const {
    Transform* content = scrollContent.get();
    // The reverse of the step in OnPress_Img: with one extra element, item 2 is child 3.
    const int n = k + extraElementsInScrollContent;
    if (!content || n < 0 || n >= content->childCount()) return nullptr;
    Transform* button = content->GetChild(n);
    if (button->childCount() == 0) return nullptr;
    const Image* img = button->GetChild(button->childCount() - 1)->GetComponent<Image>();
    return img ? img->sprite() : nullptr;
}

// The clip and the callback are taken by value because the coroutine goes on after the caller has
// returned.
Routine ScrollIntroductionActivity::AskAfter(std::shared_ptr<AudioClip> itemName,
                                             std::function<void()> then) {
    co_await WaitForSeconds{itemName ? itemName->length() : 0.0f};
    // No wait lies between this and Ask, so the strip passes from pending to asking without a gap
    // in which a press could get through.
    askPending_ = false;
    PictureQuestion* q = question.get();
    // Without a question panel or anything heard, the slide or the finish still runs, so the strip
    // does not get stuck.
    if (!q || sinceQuestion_.empty()) {
        then();
        co_return;
    }
    // The one asked about is any of those just heard; the others shown are drawn from them too.
    const int pool = static_cast<int>(sinceQuestion_.size());
    const int asked = Random::Range(0, pool);
    // These are positions in sinceQuestion_, not items. With items 4, 5, 6 heard and position 1
    // asked at level 2, a draw of 2, 1 shows items 6 and 5 and makes right 1. At level 3 with two
    // heard, both are shown.
    const std::vector<int> shown = PictureQuestion::Draw(asked, level, pool);
    std::vector<std::shared_ptr<Sprite>> pictures;
    int right = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        pictures.push_back(PictureOf(sinceQuestion_[static_cast<size_t>(shown[i])]));
        if (shown[i] == asked) right = static_cast<int>(i);
    }
    const int item = sinceQuestion_[static_cast<size_t>(asked)];
    sinceQuestion_.clear();
    const size_t i = static_cast<size_t>(item);
    q->Ask(pictures, right, i < itemNames.size() && itemNames[i] ? itemNames[i] : buttonSounds[i],
           std::move(then));
}

// Takes i straight as a sound index, without the step for extra elements, and does not note the
// item as heard, so no question comes from it.
void ScrollIntroductionActivity::OnPress_Img(int i) {
    if (i < 0 || i >= static_cast<int>(buttonSounds.size())) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("Could not get the Transform of button");
        return;
    }
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(buttonSounds[i]);
    Transform* content = scrollContent.get();
    if (content && i != content->childCount() - 1) ScheduleSlide(buttonSounds[i]);
    if (i == static_cast<int>(buttonSounds.size()) - 1) FinishAfter(buttonSounds[i], nullptr);
}

void ScrollIntroductionActivity::FinishAfter(const std::shared_ptr<AudioClip>& itemName,
                                             GameObject* picture) {
    if (finished_) return;
    // Set now rather than after the delay, so that pressing the last item again while its name is
    // said does not record the level twice.
    finished_ = true;
    const PictureQuestion* q = question.get();
    Levels::Record(kKind, q ? q->outcome() : Levels::Outcome::Clean);
    // The sticker flies from the last picture, the work just finished.
    const Ref<GameObject> from(picture);
    StartCoroutine(
        ActivityFrame::EnableObjAfterDelay(nextBtn, itemName ? itemName->length() : 0.0f, [this, from] {
            ActivityFrame::PlaySuccessSound(*this, nullptr, 0);
            ActivityFrame::ShowReward(from.get());
        }));
}

void ScrollIntroductionActivity::ScheduleSlide(const std::shared_ptr<AudioClip>& itemName) {
    // Two quick presses give one slide, timed from the later name.
    CancelInvoke("AutoScrollToNext");
    Invoke("AutoScrollToNext", itemName ? itemName->length() : 0.0f);
}

void ScrollIntroductionActivity::AutoScrollToNext() {
    Transform* content = scrollContent.get();
    if (!content) return;
    // The content moves left to bring the next item in. If a step of -980 would overhang by 300,
    // an offset of 300 makes it -680.
    glm::vec2 delta(-autoScrollOffset, 0);
    // Never past the strip's end: what CalculateOffset says would overhang is taken off the step.
    ScrollRect* scroll = Scroll();
    if (scroll) {
        scroll->StopMovement();
        delta += scroll->CalculateOffset(delta);
    }
    const glm::vec3 from = content->localPosition();
    // A slide under way gives place to one from where the strip stands, so two tweens do not move
    // it at once.
    Tween::Cancel(content->gameObject());
    Tween::MoveLocal(content->gameObject(), from + glm::vec3(delta.x, 0, 0), kSlideSeconds)
        .SetEase(Ease::Linear);
}

void ScrollIntroductionActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

void ScrollIntroductionActivity::EndActivity() {
    ActivityFrame::EndActivity(gameObject(), &SoundManager::buttonPressYes);
}

void ScrollIntroductionActivity::CompleteActivity() {
    ActivityFrame::CompleteActivity(gameObject());
}

}  // namespace tamsolo
