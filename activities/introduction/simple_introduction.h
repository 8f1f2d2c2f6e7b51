#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/pointer_handler.h"

namespace tamsolo {

class Button;
class Image;
class PictureQuestion;

/// One page of a picture introduction: its pressable main picture and what is said.
struct Page {
    static void describe(Type<Page>& t);

    Ref<Image> mainImg;
    std::shared_ptr<AudioClip> titleSound;
    std::shared_ptr<AudioClip> mainImgPressSound;

    GameObject* PageObj() const { return pageObj.get(); }

    /// The page's scene object: child i of the book's pagesParent, filled when the book is created.
    Ref<GameObject> pageObj;
};

/// A picture book: one page at a time, its title said, after which the next button shows and pulses;
/// pressing the picture pulses it and says its line, with a sticker the first time in this opening of the
/// book. Next (or a swipe to the left) goes on, a swipe to the right goes back; after the last page the
/// book completes and hands over to the following activity, if one is set.
class SimpleIntroduction : public Component, public PointerHandler {
public:
    static void describe(Type<SimpleIntroduction>& t);

    std::vector<bool> setRandomMainSpriteColor;
    Ref<GameObject> nextBtn;
    /// Goes back a page; hidden on the first page, where there is nothing to go back to.
    Ref<GameObject> prevBtn;
    Ref<GameObject> pagesParent;
    float titleSoundDelay = 1;
    float onPressTweenDuration = 1;
    std::vector<Page> pages;
    /// Asks "which one is the …?" before each page is turned from level 2 on; may be empty (level 1's form).
    Ref<PictureQuestion> question;
    /// 1: look and listen; 2: then pick the page's picture out of two; 3: out of three. Read from the
    /// child's level of the kind when the book starts.
    int level = 1;
    static constexpr const char* kKind = "Intro";
    int32_t curPage = 0;
    bool actionPerformed = false;

    void Awake() override;
    void Start() override;

    void OnPress_MainImg();
    void GoNext();
    void GoBack();
    void EndActivity();
    /// Says the page's title again (the speaker button), after titleSoundDelay.
    void PlayTitleSound();
    /// Kept for templates that bind them; a picture book has no animation and no praise of its own (the
    /// sticker popup celebrates each page).
    void OnPress_StartAnimation() {}
    void PlaySuccessSound() {}

    void SetData();
    void EnablePage(int i);
    void CompleteActivity();

    /// Canvas units a finger must travel sideways for a swipe to turn the page.
    float swipeDistance = 160;
    /// The next button's pulse once it shows: scale and seconds each way.
    float nextPulseScale = 1.15f;
    float nextPulseSeconds = 0.6f;

    unsigned HandledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnEndDrag(PointerEventData& data) override;

private:
    Button* MainButton(int page) const;
    /// Once the page's title has been said, the next button shows and pulses.
    Routine ShowNextAfterTitle(int page);
    void ShowNext();

    /// Asks about the page shown, then turns it.
    void AskThenTurn();
    void TurnPage();

    /// Pages whose sticker this opening of the book has given: turning back to one shows next again
    /// but gives no second sticker.
    std::vector<bool> stickerGiven_;
};

}  // namespace tamsolo
