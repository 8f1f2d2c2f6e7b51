#include <algorithm>
#include <numeric>

#include "activities/introduction/simple_introduction.h"
#include "activities/picture_question.h"
#include "core/levels.h"

#include <nlohmann/json.hpp>
#include "activities/next_activity_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/activity_steps.h"
#include "tests/activities/sticker_flight.h"

namespace tamsolo::test {
namespace {

class IntroTest : public ActivityTest {
protected:
    // Fills book and name, which the other helpers depend on. ASSERT_NE leaves just this function,
    // so a test goes on after a failed Open.
    void Open(const std::string& path = "Activities/Intro_animals") {
        book = ctx.StartActivity<SimpleIntroduction>(path);
        ASSERT_NE(book, nullptr);
        name = book->gameObject()->name;
    }
    // Looked up anew at each call, so after a page turn it gives the new page's clips and picture.
    const Page& Shown() { return book->pages[book->curPage]; }
    // Builds the object path from the page index, counted from 0 and padded to two digits: 3 gives
    // Page_03 and 12 gives Page_12. Returns whether the click went through.
    bool PressPicture() {
        return ctx.host().Click(name + "/Pages/Page_" + (book->curPage < 10 ? "0" : "") +
                                std::to_string(book->curPage) + "/Main");
    }
    /// Waits out the title, presses the picture and waits out its line: the sticker and next follow.
    void EarnPage() {
        ctx.engine().Advance(Shown().titleSound->length() + 0.1f);
        PressPicture();
        ctx.engine().Advance(Shown().mainImgPressSound->length() + 0.1f);
    }
    /// The sticker popup covers the picture for a few seconds; presses wait until it is gone.
    void WaitForTheStickerToGo() {
        // Gives up after 100 steps of 0.1, 10 seconds of game time, so a popup that stays fails
        // the check below instead of hanging the test.
        for (int i = 0; i < 100 && ctx.Find("RewardEffect(Clone)"); ++i)
            ctx.engine().Advance(0.1f);
        ASSERT_EQ(ctx.Find("RewardEffect(Clone)"), nullptr);
    }

    SimpleIntroduction* book = nullptr;
    std::string name;
};

TEST_F(IntroTest, APageSaysItsTitleAndItsPictureGivesOneStickerAndTheNextButtonHowEverOftenPressed) {
    Open();
    ASSERT_EQ(book->curPage, 0);
    EXPECT_TRUE(book->pages[0].PageObj()->activeSelf());
    EXPECT_FALSE(book->pages[1].PageObj()->activeSelf());
    EXPECT_FALSE(book->nextBtn->activeSelf());
    EXPECT_FALSE(book->prevBtn->activeSelf()) << "nothing to go back to on the first page";
    ctx.engine().Advance(book->titleSoundDelay + 0.05f);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), Shown().titleSound);

    const int stickers = ctx.Stickers();
    ASSERT_TRUE(PressPicture());
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), Shown().mainImgPressSound)
        << "the line cuts the title off";
    GameObject* picture = Shown().mainImg->gameObject();
    ctx.engine().Advance(0.5f);
    EXPECT_GT(picture->transform()->localScale().x, 1.0f);
    // A second press restarts the line and the pulse, and schedules nothing more.
    ASSERT_TRUE(PressPicture());
    // Half a second into the pulse the scale was above 1; being back near 1 shows that the pulse
    // began again.
    EXPECT_LT(picture->transform()->localScale().x, 1.01f);
    ctx.engine().Advance(Shown().mainImgPressSound->length() + 0.1f);
    EXPECT_TRUE(book->nextBtn->activeSelf());
    // Time for the sticker to be counted, and for a second one to show up if the second press had
    // scheduled it.
    ctx.engine().Advance(2.0f);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_EQ(picture->transform()->localScale(), glm::vec3(1));
}

TEST_F(IntroTest, BackWhileThePicturesNameIsSaidLeavesKeepingItsSticker) {
    Open();
    ctx.engine().Advance(Shown().titleSound->length() + 0.1f);
    const int stickers = ctx.Stickers();
    const float line = Shown().mainImgPressSound->length();
    ASSERT_TRUE(PressPicture());
    ctx.Click(name + "/BackBtn");
    ctx.Expect(name, Gone);
    ctx.engine().Advance(line + 1.0f);
    ctx.Expect("RewardEffect(Clone)", Gone);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    const auto saved = ctx.SavedRecord().rewardVal;
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::accumulate(saved->begin(), saved->end(), 0), stickers + 1);
}

TEST_F(IntroTest, TheStickerFliesFromThePressedPictureToItsCounter) {
    Open();
    ctx.engine().Advance(Shown().titleSound->length() + 0.1f);
    GameObject& picture = *Shown().mainImg->gameObject();
    ASSERT_TRUE(PressPicture());
    ExpectStickerFliesFrom(ctx, picture, Shown().mainImgPressSound->length() + 1.0f);
}

TEST_F(IntroTest, NextAndBackTurnThePagesAndAPageGivesItsStickerOncePerOpening) {
    Open();
    EarnPage();
    const int stickers = ctx.Stickers();
    ctx.Click(name + "/NextBtn");
    EXPECT_EQ(book->curPage, 1);
    EXPECT_TRUE(book->prevBtn->activeSelf());
    WaitForTheStickerToGo();
    EarnPage();
    EXPECT_TRUE(book->nextBtn->activeSelf());
    ctx.engine().Advance(2.0f);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);

    // Back and forth over pages already earned: the title again, next hidden until it is said, and next
    // follows the picture's line, but no page gives a second sticker.
    for (const char* turn : {"/PrevBtn", "/NextBtn", "/PrevBtn"}) {
        SCOPED_TRACE(turn);
        ctx.Click(name + turn);
        EXPECT_FALSE(book->nextBtn->activeSelf());
        EXPECT_FALSE(book->actionPerformed);
        ctx.engine().Advance(book->titleSoundDelay + 0.05f);
        EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), Shown().titleSound);
        EarnPage();
        EXPECT_TRUE(book->nextBtn->activeSelf());
        ctx.engine().Advance(2.0f);
        EXPECT_EQ(ctx.Find("RewardEffect(Clone)"), nullptr);
        EXPECT_EQ(ctx.Stickers(), stickers + 1);
    }
    EXPECT_EQ(book->curPage, 0);

    // Back on the first page does nothing.
    book->GoBack();
    EXPECT_EQ(book->curPage, 0);
    EXPECT_TRUE(book->nextBtn->activeSelf());

    // A page not yet earned still gives its own.
    ctx.Click(name + "/NextBtn");
    EarnPage();
    ctx.Click(name + "/NextBtn");
    ASSERT_EQ(book->curPage, 2);
    EarnPage();
    WaitForTheStickerToGo();
    EXPECT_EQ(ctx.Stickers(), stickers + 2);
}

// A child who cannot read is shown how to go on: once the page's name is said, the next button shows and
// pulses, without the picture pressed; a swipe turns the page either way, a short or upward one does not.
TEST_F(IntroTest, OnceThePagesNameIsSaidNextPulsesAndASwipeTurnsThePageEitherWay) {
    Open();
    ctx.engine().Advance(book->titleSoundDelay + 0.05f);
    ASSERT_EQ(ctx.sound()->voiceoverAudio->clip(), Shown().titleSound);
    EXPECT_FALSE(book->nextBtn->activeSelf()) << "next waits for the name to be said";
    ctx.engine().Advance(Shown().titleSound->length() + 0.1f);
    ASSERT_TRUE(book->nextBtn->activeSelf());
    float largest = 1;
    for (int i = 0; i < 20; ++i) {
        ctx.engine().Advance(0.05f);
        largest = std::max(largest, book->nextBtn->transform()->localScale().x);
    }
    EXPECT_GT(largest, 1.08f) << "next pulses";

    struct Swipe {
        const char* what;
        glm::vec2 from, to;
        int page;  // the page after it
    };
    for (const Swipe& s :
         {Swipe{"too short", {1000, 540}, {900, 540}, 0}, Swipe{"upwards", {960, 300}, {860, 800}, 0},
          Swipe{"to the left", {1400, 540}, {500, 560}, 1},
          Swipe{"to the left before the name is said", {1400, 540}, {500, 540}, 1},
          Swipe{"to the right", {500, 540}, {1400, 540}, 0},
          Swipe{"to the right on the first page", {500, 540}, {1400, 540}, 0}}) {
        SCOPED_TRACE(s.what);
        ctx.Drag({s.from, (s.from + s.to) / 2.0f, s.to}, 0.3f);
        EXPECT_EQ(book->curPage, s.page);
    }
    EXPECT_LT(book->nextBtn->transform()->localScale().x, 1.01f) << "the pulse starts again with the page";
}

TEST_F(IntroTest, APageWithARandomColourWaitsForItsTitleBeforeItsPictureCanBePressed) {
    // A copy of a book whose second page is coloured: the template decides, before the book is created.
    auto tmpl = Resources::Load<Template>("Activities/Intro_fruits");
    ASSERT_TRUE(tmpl);
    GameObject* copy = ctx.world().Instantiate(tmpl);
    auto* coloured = copy->GetComponent<SimpleIntroduction>();
    coloured->setRandomMainSpriteColor[1] = true;
    // Run by hand after the flag is set, because this is where the flag takes effect: it colours
    // the picture and disables its button.
    coloured->SetData();
    Button* button = coloured->pages[1].mainImg->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_NE(coloured->pages[1].mainImg->color(), Color::White());
    EXPECT_TRUE(coloured->pages[0].mainImg->GetComponent<Button>()->interactable());
    ctx.Frames();
    coloured->GoNext();
    const float title = coloured->pages[1].titleSound->length();
    // Half of the title now and the rest plus 0.1 seconds later, so the button is checked once on
    // each side of the title's end.
    ctx.engine().Advance(title * 0.5f);
    coloured->OnPress_MainImg();  // what a press does reaches the book only through the button
    EXPECT_FALSE(button->interactable());
    ctx.engine().Advance(title * 0.5f + 0.1f);
    EXPECT_TRUE(button->interactable());
    // Once enabled it stays so on later showings.
    coloured->GoBack();
    coloured->GoNext();
    EXPECT_TRUE(button->interactable());
    Destroy(copy);
}

TEST_F(IntroTest, NextOnTheLastPageCompletesAndHandsOverToTheFollowingActivity) {
    Open("Activities/Intro_shapes");
    // The book names a following activity here, as a template may.
    auto* handler = book->gameObject()->AddComponent<NextActivityHandler>();
    handler->SetNextActivityPath("Activities/Intro_music");
    const int pages = static_cast<int>(book->pages.size());
    // Stops on the last page without leaving it: 5 pages take 4 steps, to index 4. The GoNext
    // after the log is cleared is the one that completes the book.
    for (int i = 0; i + 1 < pages; ++i)
        book->GoNext();
    ASSERT_EQ(book->curPage, pages - 1);
    ctx.audio().ClearPlayLog();
    book->GoNext();
    ctx.Frames();
    EXPECT_EQ(ctx.Find(name), nullptr);
    EXPECT_NE(ctx.Find("Intro_music(Clone)"), nullptr);
    EXPECT_GE(ctx.Plays(ctx.sound()->buttonPressYes), 1);
}

TEST_F(IntroTest, FewerPagesInTheScriptThanInTheBookFillWhatTheyCanAndTheBookStillRuns) {
    auto tmpl = Resources::Load<Template>("Activities/Intro_body");
    ASSERT_TRUE(tmpl);
    GameObject* copy = ctx.world().Instantiate(tmpl);
    auto* b = copy->GetComponent<SimpleIntroduction>();
    const size_t children = b->pagesParent->transform()->childCount();
    // Three entries without page objects, so SetData has to find the objects among the book's
    // children.
    b->pages.resize(3);
    for (auto& p : b->pages)
        p.pageObj = Ref<GameObject>();
    // The mismatch logs an error on purpose.
    ctx.allowImplementationErrors = true;
    ctx.log().Clear();
    b->SetData();
    EXPECT_TRUE(ctx.log().Contains("Pages in activity does not match pages in Script", Log::Level::Error));
    EXPECT_EQ(ctx.log().Count(Log::Level::Error), 1u) << "reported once";
    for (const auto& p : b->pages)
        EXPECT_NE(p.PageObj(), nullptr);
    // Confirms that the book really has more pages than the script, without which the error would
    // prove nothing.
    EXPECT_GT(children, 3u);
    b->EnablePage(2);
    EXPECT_TRUE(b->pages[2].PageObj()->activeSelf());
    Destroy(copy);
}

// Every picture set of the catalogue: its pages, in order, with their pictures and clips and targets a
// child can hit, each shown in turn by next, and the book closes after the last.
TEST_F(IntroTest, EveryPictureSetFollowsItsCatalogueEntry) {
    // Each book finished counts for the level: held, so that next turns the page.
    Levels::Hold(SimpleIntroduction::kKind, 1);
    const Json catalogue = Catalogue();
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Intro") continue;
        SCOPED_TRACE(path);
        ctx.log().Clear();
        GameObject* o = ctx.host().Spawn(path);
        ASSERT_NE(o, nullptr);
        const Ref<GameObject> held(o);
        book = o->GetComponent<SimpleIntroduction>();
        ASSERT_NE(book, nullptr);
        ctx.Frames();
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        UiSystem::ForceUpdateCanvases();
        ASSERT_EQ(book->pages.size(), entry["pages"].size());
        ASSERT_EQ(book->pagesParent->transform()->childCount(), static_cast<int>(entry["pages"].size()));
        for (const char* control : {"BackBtn", "TitleBtn", "NextBtn", "PrevBtn"}) {
            const glm::vec2 size = static_cast<RectTransform*>(o->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }
        // Next on the last page closes the book at once (outside a frame): the count is read before.
        const size_t pages = book->pages.size();
        for (size_t i = 0; i < pages; ++i) {
            ASSERT_EQ(book->curPage, static_cast<int>(i));
            const Page& p = book->pages[i];
            const Json& e = entry["pages"][i];
            EXPECT_TRUE(p.PageObj()->activeInHierarchy());
            EXPECT_EQ(p.mainImg->sprite()->ResourcePath(), e["mainImg"].get<std::string>());
            EXPECT_EQ(p.titleSound->ResourcePath(), e["titleSound"].get<std::string>());
            EXPECT_EQ(p.mainImgPressSound->ResourcePath(), e["mainImgPressSound"].get<std::string>());
            const glm::vec2 size = static_cast<RectTransform*>(p.mainImg->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f);
            book->GoNext();
        }
        ctx.Frames();
        EXPECT_FALSE(held) << "closed after the last page";
    }
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

struct IntroLevelCase {
    const char* name;
    int level;
    int pictures;  // shown by the question after a page; 0: none is asked
};

class IntroLevelTest : public IntroTest, public ::testing::WithParamInterface<IntroLevelCase> {
protected:
    void SetUp() override {
        IntroTest::SetUp();
        Levels::Hold(SimpleIntroduction::kKind, GetParam().level);
        Open();
        question = book->question.get();
        ASSERT_NE(question, nullptr);
    }
    PictureQuestion* question = nullptr;
};

// Each level's form: next turns the page at once at level 1, and from level 2 first asks for the page's
// picture among two or three of the book's pictures; a wrong one is a mistake and asks again.
TEST_P(IntroLevelTest, NextAsksForThePagesPictureFromLevelTwoAndOnlyTheRightOneTurnsThePage) {
    const IntroLevelCase& c = GetParam();
    EXPECT_EQ(book->level, c.level);
    EarnPage();
    ctx.Click(name + "/NextBtn");
    if (c.pictures == 0) {
        EXPECT_EQ(book->curPage, 1);
        EXPECT_FALSE(question->gameObject()->activeSelf());
        return;
    }
    EXPECT_EQ(book->curPage, 0) << "the page waits for the answer";
    ASSERT_TRUE(question->asking());
    EXPECT_EQ(question->shownOptions(), c.pictures);
    EXPECT_FALSE(book->nextBtn->activeSelf());
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), question->prompt);
    // The shown pictures: the page's own at the right place, the others from other pages, none twice.
    std::vector<std::string> shown;
    for (int k = 0; k < c.pictures; ++k)
        shown.push_back(question->options[static_cast<size_t>(k)]->sprite()->ResourcePath());
    EXPECT_EQ(shown[static_cast<size_t>(question->rightOption())],
              book->pages[0].mainImg->sprite()->ResourcePath());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
    for (int k = c.pictures; k < static_cast<int>(question->options.size()); ++k)
        EXPECT_FALSE(question->options[static_cast<size_t>(k)]->gameObject()->activeSelf());

    const int wrong = (question->rightOption() + 1) % c.pictures;
    ctx.Click(name + "/Question/Options/Option_" + std::to_string(wrong));
    EXPECT_TRUE(question->asking());
    EXPECT_EQ(question->mistakes(), 1);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), question->prompt) << "the question is said again";
    ctx.Click(name + "/Question/Options/Option_" + std::to_string(question->rightOption()));
    EXPECT_FALSE(question->gameObject()->activeSelf());
    EXPECT_EQ(book->curPage, 1);
    EXPECT_EQ(question->outcome(), Levels::Outcome::WithMistakes);
}

INSTANTIATE_TEST_SUITE_P(Levels, IntroLevelTest,
                         ::testing::Values(IntroLevelCase{"One", 1, 0}, IntroLevelCase{"Two", 2, 2},
                                           IntroLevelCase{"Three", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// The book's end counts for the child's level: three clean books raise it, and the next one asks.
TEST_F(IntroTest, ThreeBooksAnsweredWithoutAMistakeRaiseTheLevel) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(Levels::Of(SimpleIntroduction::kKind), 1);
        Open("Activities/Intro_shapes");
        const Ref<GameObject> held(book->gameObject());
        // The last turn ends the book, which goes at once: its page count is read first.
        const size_t pages = book->pages.size();
        for (size_t i = 0; i < pages; ++i)
            book->GoNext();
        ctx.Frames();
        EXPECT_FALSE(held);
    }
    EXPECT_EQ(Levels::Of(SimpleIntroduction::kKind), 2);
    Open("Activities/Intro_shapes");
    book->GoNext();
    EXPECT_TRUE(book->question->asking());
}

// Three wrong answers to one question make the book a failed try, however it ends.
TEST_F(IntroTest, AQuestionAnsweredWrongThreeTimesIsAFailedTry) {
    Levels::Hold(SimpleIntroduction::kKind, 2);
    Open();
    book->GoNext();
    PictureQuestion* q = book->question.get();
    ASSERT_TRUE(q->asking());
    const int wrong = 1 - q->rightOption();
    for (int k = 0; k < MistakeTally::kFailAfter; ++k)
        q->OnPress_Option(wrong);
    q->OnPress_Option(q->rightOption());
    EXPECT_EQ(q->outcome(), Levels::Outcome::Failed);
}

}  // namespace
}  // namespace tamsolo::test
