/*
 * Runs a picture book: one page shows at a time, its title is spoken, and a press on its picture
 * says a line and earns a sticker once per page. The next button stays hidden until the title or
 * the picture's line is over. Going forward passes through GoNext, which above level 1 may first
 * ask a picture question, and then TurnPage, which opens the next page or completes the activity.
 * curPage is the shared state: delayed callbacks compare it with the page they began on and do
 * nothing once the child has moved on.
 */
#include "activities/introduction/simple_introduction.h"

#include <cmath>

#include "activities/activity_frame.h"
#include "activities/picture_question.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tamsolo {

// pageObj is not registered here; SetData fills it from the children of pagesParent.
void Page::describe(Type<Page>& t) {
    t.field("mainImg", &Page::mainImg)
        .field("titleSound", &Page::titleSound)
        .field("mainImgPressSound", &Page::mainImgPressSound);
}

void SimpleIntroduction::describe(Type<SimpleIntroduction>& t) {
    t.field("setRandomMainSpriteColor", &SimpleIntroduction::setRandomMainSpriteColor)
        .field("nextBtn", &SimpleIntroduction::nextBtn)
        .field("prevBtn", &SimpleIntroduction::prevBtn)
        .field("pagesParent", &SimpleIntroduction::pagesParent)
        .field("titleSoundDelay", &SimpleIntroduction::titleSoundDelay)
        .field("onPressTweenDuration", &SimpleIntroduction::onPressTweenDuration)
        .field("pages", &SimpleIntroduction::pages)
        .field("question", &SimpleIntroduction::question)
        .field("curPage", &SimpleIntroduction::curPage)
        .field("actionPerformed", &SimpleIntroduction::actionPerformed)
        .field("swipeDistance", &SimpleIntroduction::swipeDistance)
        .field("nextPulseScale", &SimpleIntroduction::nextPulseScale)
        .field("nextPulseSeconds", &SimpleIntroduction::nextPulseSeconds)
        .method<&SimpleIntroduction::OnPress_MainImg>("OnPress_MainImg")
        .method<&SimpleIntroduction::GoNext>("GoNext")
        .method<&SimpleIntroduction::GoBack>("GoBack")
        .method<&SimpleIntroduction::EndActivity>("EndActivity")
        .method<&SimpleIntroduction::PlayTitleSound>("PlayTitleSound")
        .method<&SimpleIntroduction::OnPress_StartAnimation>("OnPress_StartAnimation")
        .method<&SimpleIntroduction::PlaySuccessSound>("PlaySuccessSound");
}

// The pages need their objects before Start shows the first one.
void SimpleIntroduction::Awake() {
    SetData();
}

// The level is read once, so a level change recorded at the end applies from the next start.
void SimpleIntroduction::Start() {
    level = Levels::Of(kKind);
    EnablePage(0);
}

// Null for a page out of range, an unset picture or a picture without a Button, so callers test
// the result.
Button* SimpleIntroduction::MainButton(int page) const {
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    Image* img = pages[page].mainImg.get();
    return img ? img->GetComponent<Button>() : nullptr;
}

// Pairs child i of pagesParent with pages[i], so the order of the children must match the list. A
// child with no entry in pages or in setRandomMainSpriteColor logs an error and ends the pairing;
// the pages before it stay set up.
void SimpleIntroduction::SetData() {
    Transform* parent = pagesParent ? pagesParent->transform() : nullptr;
    const int children = parent ? parent->childCount() : 0;
    for (int i = 0; i < children; ++i) {
        if (i >= static_cast<int>(pages.size()) || i >= static_cast<int>(setRandomMainSpriteColor.size())) {
            if (GameManager* gm = Toolbox::GameManager())
                gm->Log_ImplementationError("Pages in activity does not match pages in Script");
            return;
        }
        pages[i].pageObj = Ref<GameObject>(parent->GetChild(i)->gameObject());
        if (!setRandomMainSpriteColor[i]) continue;
        if (Image* img = pages[i].mainImg.get()) {
            if (GameplayScript* runner = Toolbox::GameplayScript()) img->SetColor(runner->Get_RandomColor());
        }
        if (Button* b = MainButton(i)) b->SetInteractable(false);
    }
}

// Hides every page before showing page i; an index out of range changes nothing. curPage must be
// set before PlayTitleSound, which reads it.
void SimpleIntroduction::EnablePage(int i) {
    if (i < 0 || i >= static_cast<int>(pages.size())) return;
    for (const Page& page : pages) {
        if (GameObject* o = page.PageObj()) o->SetActive(false);
    }
    if (GameObject* o = pages[i].PageObj()) o->SetActive(true);
    curPage = i;
    // A pulse stopped midway would leave the button enlarged, so its scale goes back to 1. It must
    // also be inactive, or ShowNext would return early and not pulse.
    if (GameObject* next = nextBtn.get()) {
        Tween::Cancel(next);
        next->transform()->SetLocalScale(glm::vec3(1));
        next->SetActive(false);
    }
    if (GameObject* prev = prevBtn.get()) prev->SetActive(i > 0);
    PlayTitleSound();
    StartCoroutine(ShowNextAfterTitle(i));
    const auto& title = pages[curPage].titleSound;
    if (Button* b = MainButton(curPage))
        StartCoroutine(ActivityFrame::EnableButtonAfterDelay(Ref<Button>(b), title ? title->length() : 0.0f));
}

Routine SimpleIntroduction::ShowNextAfterTitle(int page) {
    // The title starts after its delay and may wait for a line speaking before it.
    co_await WaitForSeconds{titleSoundDelay + 0.05f};
    co_await WaitUntil{[] {
        SoundManager* sound = Toolbox::Soundmanager();
        return !sound || !sound->IsSpeaking();
    }};
    // The child may have turned the page during the wait: started for page 2 with curPage now 3,
    // this shows nothing.
    if (curPage == page) ShowNext();
}

// Reached both after the title and after a picture press; whichever comes second finds the button
// active and starts no second pulse.
void SimpleIntroduction::ShowNext() {
    GameObject* next = nextBtn.get();
    if (!next || next->activeSelf()) return;
    next->SetActive(true);
    // Pulses until the page turns, so a child who cannot read sees where to go on.
    Tween::Scale(next, glm::vec3(nextPulseScale, nextPulseScale, 1), nextPulseSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoopPingPong();
}

// Screen pixels become canvas units first: 300 pixels at scale 2 count as 150. The move must be at
// least twice as wide as high, so (-200, 90) can turn the page but (-200, 110) cannot.
void SimpleIntroduction::OnEndDrag(PointerEventData& data) {
    const float scale = ActivityFrame::CanvasScale(transform());
    const glm::vec2 moved = (data.position - data.pressPosition) / (scale > 0 ? scale : 1.0f);
    if (std::abs(moved.x) < swipeDistance || std::abs(moved.x) < 2 * std::abs(moved.y)) return;
    // The finger pulls the page along: to the left brings the next page, to the right the one before.
    if (moved.x < 0) {
        // Swiping forward needs the next button showing, so it cannot skip the wait for the title.
        if (GameObject* next = nextBtn.get(); next && next->activeInHierarchy()) GoNext();
    } else if (curPage > 0) {
        GoBack();
    }
}

void SimpleIntroduction::PlayTitleSound() {
    if (curPage < 0 || curPage >= static_cast<int>(pages.size())) return;
    ActivityFrame::PlayTitleSound(*this, pages[curPage].titleSound, titleSoundDelay);
}

void SimpleIntroduction::OnPress_MainImg() {
    if (curPage < 0 || curPage >= static_cast<int>(pages.size())) return;
    const Page& page = pages[curPage];
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(page.mainImgPressSound);
    if (Image* img = page.mainImg.get()) ActivityFrame::Tween(img->gameObject(), onPressTweenDuration);
    // The line and the bounce come with each press; what follows runs once per visit, until
    // TurnPage or GoBack clears the flag.
    if (actionPerformed) return;
    const float wait = page.mainImgPressSound ? page.mainImgPressSound->length() : 0.0f;
    actionPerformed = true;
    // Keeps the entries already set, so coming back to a page earns no second sticker.
    stickerGiven_.resize(pages.size(), false);
    Ref<SimpleIntroduction> self(this);
    const int shown = curPage;
    auto showNext = [self, shown] {
        if (SimpleIntroduction* book = self.get(); book && book->curPage == shown) book->ShowNext();
    };
    if (stickerGiven_[curPage]) {
        StartCoroutine(ActivityFrame::EnableObjAfterDelay({}, wait, showNext));
        return;
    }
    stickerGiven_[curPage] = true;
    // The sticker starts over the picture just pressed.
    Ref<GameObject> picture(page.mainImg ? page.mainImg->gameObject() : nullptr);
    // Granted now: the reward shows once the picture's name is said, if the child is still here.
    const int kind = ActivityCompletion::GrantSticker(picture.get());
    StartCoroutine(ActivityFrame::EnableObjAfterDelay({}, wait, [picture, kind, showNext] {
        ActivityFrame::ShowGrantedReward(kind, picture.get());
        showNext();
    }));
}

void SimpleIntroduction::GoNext() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes, false);
    if (level > 1 && question && pages.size() > 1) {
        AskThenTurn();
        return;
    }
    TurnPage();
}

// Builds the choices from the drawn pages and notes where the current one landed: with curPage 4
// and pages 2, 4, 7 drawn, right is 1. The page turns only through the callback given to Ask.
void SimpleIntroduction::AskThenTurn() {
    PictureQuestion* q = question.get();
    if (q->asking()) return;
    // The next and back buttons wait under the question until it is answered.
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
    if (GameObject* prev = prevBtn.get()) prev->SetActive(false);
    const std::vector<int> shown = PictureQuestion::Draw(curPage, level, static_cast<int>(pages.size()));
    std::vector<std::shared_ptr<Sprite>> pictures;
    int right = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
        const Image* img = pages[static_cast<size_t>(shown[k])].mainImg.get();
        pictures.push_back(img ? img->sprite() : nullptr);
        if (shown[k] == curPage) right = static_cast<int>(k);
    }
    q->Ask(pictures, right, pages[static_cast<size_t>(curPage)].titleSound, [this] { TurnPage(); });
}

// With five pages, page 3 leads to page 4, and page 4 completes the activity.
void SimpleIntroduction::TurnPage() {
    actionPerformed = false;
    if (curPage + 1 < static_cast<int>(pages.size()))
        EnablePage(curPage + 1);
    else
        CompleteActivity();
}

// Going back asks no question, and the first page stays where it is.
void SimpleIntroduction::GoBack() {
    if (curPage <= 0) return;
    actionPerformed = false;
    EnablePage(curPage - 1);
}

void SimpleIntroduction::EndActivity() {
    ActivityFrame::EndActivity(gameObject(), &SoundManager::buttonPressYes);
}

// Without a question there is nothing to get wrong, so the run is recorded as clean.
void SimpleIntroduction::CompleteActivity() {
    const PictureQuestion* q = question.get();
    Levels::Record(kKind, q ? q->outcome() : Levels::Outcome::Clean);
    ActivityFrame::CompleteActivity(gameObject());
}

}  // namespace tamsolo
