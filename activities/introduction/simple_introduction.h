#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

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

/// A picture book: one page at a time, its title said; pressing the picture pulses it and says its line,
/// and after that line the next button follows, with a sticker the first time in this opening of the book.
/// Next goes on; after the last page the book completes and hands over to the following activity, if one is
/// set.
class SimpleIntroduction : public Component {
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

private:
    Button* MainButton(int page) const;

    /// Asks about the page shown, then turns it.
    void AskThenTurn();
    void TurnPage();

    /// Pages whose sticker this opening of the book has given: turning back to one shows next again
    /// but gives no second sticker.
    std::vector<bool> stickerGiven_;
};

}  // namespace tamsolo
