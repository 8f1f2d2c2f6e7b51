#include "activities/scroll_introduction/scroll_introduction_activity.h"

#include <set>

#include "activities/picture_question.h"
#include "core/levels.h"

#include <nlohmann/json.hpp>
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/activity_steps.h"

namespace tamsolo::test {
namespace {

class StripTest : public ActivityTest {
protected:
    void Open(const std::string& path = "Activities/Scroll_farm") {
        strip = ctx.StartActivity<ScrollIntroductionActivity>(path);
        ASSERT_NE(strip, nullptr);
        content = strip->scrollContent.get();
        // Item positions and widths are compared right after opening, so the layout has to be up
        // to date by then.
        UiSystem::ForceUpdateCanvases();
    }
    // Items are counted after the leading elements of the content: with one such element, item 0
    // is child 1. Items() leaves out the same number.
    Transform* Item(int k) { return content->GetChild(k + strip->extraElementsInScrollContent); }
    int Items() { return content->childCount() - strip->extraElementsInScrollContent; }
    float X() { return content->localPosition().x; }
    float Length(int k) { return strip->buttonSounds[k]->length(); }

    ScrollIntroductionActivity* strip = nullptr;
    Transform* content = nullptr;
};

TEST_F(StripTest, APressNamesThePictureAndWhenTheNameIsOverTheStripSlidesOneItem) {
    Open();
    EXPECT_EQ(content->localPosition().y, 0.0f);
    EXPECT_EQ(strip->autoScrollOffset, static_cast<RectTransform*>(Item(Items() - 1))->rect().width);
    const float x0 = X();
    // The first item is content child 1 and says the first name.
    ctx.Click(strip->gameObject()->name + "/Scroll/Viewport/Content/Item_00");
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), strip->buttonSounds[0]);
    ctx.engine().Advance(0.5f);
    // The picture is the last child of its item. It has grown while the name is still being said,
    // and the strip has not moved yet.
    EXPECT_GT(Item(0)->GetChild(Item(0)->childCount() - 1)->localScale().x, 1.0f) << "the picture pulses";
    EXPECT_EQ(X(), x0);
    // Half a second of the name has already passed, so only the rest is waited for, then the slide
    // and 0.1 s of slack. A name of 0.8 s would leave 0.3 s before the slide.
    ctx.engine().Advance(Length(0) - 0.5f + ScrollIntroductionActivity::kSlideSeconds + 0.1f);
    EXPECT_NEAR(X(), x0 - strip->autoScrollOffset, 0.5f);
}

// A slide is one step from wherever the strip stands, scheduled by the latest press.
struct PressCase {
    const char* what;
    // GoogleTest finds this function by argument lookup and prints the description in place of the
    // raw bytes of the struct.
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }
    std::vector<int> presses;  ///< items pressed one after the other, 0.2 s apart
    int slides;                ///< steps made once everything is said
};

class StripPressTest : public StripTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(StripPressTest, OnlyTheLatestPressSchedulesASlide) {
    const PressCase& c = GetParam();
    Open();
    const int last = Items() - 1;
    const float x0 = X();
    float longest = 0;
    for (int k : c.presses) {
        // A negative number stands for the last item, because the cases are written without
        // knowing how many items the strip has.
        const int item = k < 0 ? last : k;
        strip->OnPress_Img(Item(item));
        EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), strip->buttonSounds[item]);
        // The final wait has to outlast the longest name among the presses, whichever of them
        // scheduled the slide.
        longest = std::max(longest, Length(item));
        ctx.engine().Advance(0.2f);
    }
    ctx.engine().Advance(longest + 2.0f);
    // The presses {0, 1} must end one step from the start, not two, and the last item alone must
    // leave x where it was.
    EXPECT_NEAR(X(), x0 - static_cast<float>(c.slides) * strip->autoScrollOffset, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StripPressTest,
    ::testing::Values(PressCase{"one item then another before its name ends", {0, 1}, 1},
                      PressCase{"the same item twice", {2, 2}, 1}, PressCase{"the last item alone", {-1}, 0},
                      PressCase{"an item then the last: the slide still comes", {0, -1}, 1}));

// The strip ends: once the last item's name is over, praise, one sticker and next, whichever form of
// press said it and however often; next leaves.
TEST_F(StripTest, AfterTheLastNameTheStripEndsWithPraiseAStickerAndNext) {
    for (const bool byNumber : {false, true}) {
        SCOPED_TRACE(byNumber ? "by number" : "by transform");
        Open();
        const std::string name = strip->gameObject()->name;
        const int last = Items() - 1;
        EXPECT_FALSE(strip->nextBtn->activeSelf());
        // Earlier items alone do not end it.
        strip->OnPress_Img(Item(0));
        ctx.engine().Advance(Length(0) + 1.0f);
        EXPECT_FALSE(strip->nextBtn->activeSelf());
        EXPECT_FALSE(strip->finished());

        const int stickers = ctx.Stickers();
        ctx.audio().ClearPlayLog();
        for (int press = 0; press < 2; ++press) {
            if (byNumber)
                strip->OnPress_Img(last);
            else
                strip->OnPress_Img(Item(last));
            ctx.engine().Advance(0.2f);
        }
        EXPECT_FALSE(strip->nextBtn->activeSelf()) << "not while the name is said";
        ctx.engine().Advance(Length(last) + 0.3f);
        EXPECT_TRUE(strip->nextBtn->activeSelf());
        EXPECT_NE(ctx.Find("RewardEffect(Clone)"), nullptr);
        ctx.engine().Advance(3.0f);
        EXPECT_EQ(ctx.Stickers(), stickers + 1) << "one sticker however often the last is pressed";
        // The praise follows the name.
        EXPECT_TRUE(Praised());

        ctx.Click(name + "/NextBtn");
        ctx.Frames();
        EXPECT_EQ(ctx.Find(name), nullptr);
    }
}

TEST_F(StripTest, APressOnALeadingElementOrAStrangerIsRefusedWithoutSoundOrSlide) {
    Open();
    const float x0 = X();
    ctx.audio().ClearPlayLog();
    // The two refused presses below log errors on purpose, and this flag lets the test expect
    // them.
    ctx.allowImplementationErrors = true;
    ctx.log().Clear();
    // Child 0 is a leading element inside the content, and the activity's own transform is no
    // child of the content at all; each must add one error.
    strip->OnPress_Img(content->GetChild(0));
    strip->OnPress_Img(strip->gameObject()->transform());
    EXPECT_EQ(ctx.log().Count(Log::Level::Error), 2u);
    EXPECT_TRUE(ctx.log().Contains("Could not get the Transform of button", Log::Level::Error));
    ctx.engine().Advance(3.0f);
    EXPECT_EQ(X(), x0);
    // No delayed call may be left pending, which would otherwise move the strip after the test has
    // looked.
    EXPECT_FALSE(strip->IsInvoking());
    for (const auto& r : ctx.audio().PlayLog())
        EXPECT_EQ(r.clip, strip->titleSound->ResourcePath()) << "only the title is said";
}

TEST_F(StripTest, SlidesWalkTheStripToItsEndAndNeverPastIt) {
    Open();
    const int n = Items();
    ScrollRect* scroll = content->gameObject()->GetComponentInParent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Slides from the first item on, two more than there are items to go.
    for (int k = 0; k < n + 1; ++k) {
        strip->AutoScrollToNext();
        ctx.engine().Advance(ScrollIntroductionActivity::kSlideSeconds + 0.05f);
        EXPECT_EQ(scroll->CalculateOffset({0, 0}), glm::vec2(0)) << "past the end after slide " << k;
    }
    // The strip's end at the view's: the last item at the right edge, pictures across the view still.
    const Rect view = static_cast<RectTransform*>(scroll->transform())->WorldRect();
    const Rect last = static_cast<RectTransform*>(Item(n - 1))->WorldRect();
    EXPECT_NEAR(last.xMax(), view.xMax() - 40.0f, 1.0f) << "the last item ends at the right edge";
    EXPECT_LT(static_cast<RectTransform*>(Item(n - 3))->WorldRect().x, view.x + 1.0f);
}

TEST_F(StripTest, TheChildsOwnDragStillScrollsAndStopsASlide) {
    Open();
    strip->OnPress_Img(Item(1));
    ctx.engine().Advance(Length(1) + 0.1f);  // the slide has begun
    // Makes sure that a slide is under way; without this, finding no tween after the drag would
    // prove nothing.
    ASSERT_TRUE(Tween::IsTweening(content->gameObject()));
    const float during = X();
    ctx.host().Drag({{900, 500}, {1100, 500}, {1300, 500}, {1500, 500}}, 0.3f);
    // The finger pulled the strip back by some 600 units against the slide, which stopped.
    EXPECT_FALSE(Tween::IsTweening(content->gameObject()));
    // The slide lowers x and the drag to the right raises it. The finger travels from 900 to 1500,
    // and a gain of more than 300 is enough to pass.
    EXPECT_GT(X(), during + 300.0f);
}

// Every strip of the catalogue: one item per catalogue item with its picture and name, in order,
// targets a child can hit, and pictures across the whole view from the start, the first at its left.
TEST_F(StripTest, EveryStripFollowsItsCatalogueEntry) {
    const Json catalogue = Catalogue();
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Scroll") continue;
        SCOPED_TRACE(path);
        ctx.log().Clear();
        GameObject* o = ctx.host().Spawn(path);
        ASSERT_NE(o, nullptr);
        ctx.Frames();
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        strip = o->GetComponent<ScrollIntroductionActivity>();
        ASSERT_NE(strip, nullptr);
        content = strip->scrollContent.get();
        UiSystem::ForceUpdateCanvases();
        EXPECT_EQ(strip->titleSound->ResourcePath(), entry["titleSound"].get<std::string>());
        ASSERT_EQ(Items(), static_cast<int>(entry["items"].size()));
        ASSERT_EQ(strip->buttonSounds.size(), entry["items"].size());
        for (int k = 0; k < Items(); ++k) {
            const Json& e = entry["items"][k];
            EXPECT_EQ(strip->buttonSounds[k]->ResourcePath(), e["sound"].get<std::string>());
            Transform* picture = Item(k)->GetChild(Item(k)->childCount() - 1);
            EXPECT_EQ(picture->GetComponent<Image>()->sprite()->ResourcePath(), e["img"].get<std::string>());
            const glm::vec2 size = static_cast<RectTransform*>(picture)->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f);
        }
        const Rect view = static_cast<RectTransform*>(o->Find("Scroll")->transform())->WorldRect();
        const Rect first = static_cast<RectTransform*>(Item(0))->WorldRect();
        EXPECT_NEAR(first.x, view.x + 40.0f, 1.0f) << "the strip starts at its left end";
        float covered = first.x;
        for (int k = 0; k < Items() && covered < view.xMax(); ++k)
            covered = static_cast<RectTransform*>(Item(k))->WorldRect().xMax();
        EXPECT_GE(covered, view.xMax()) << "the pictures leave part of the view empty";
        for (const char* control : {"BackBtn", "TitleBtn"}) {
            const glm::vec2 size = static_cast<RectTransform*>(o->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }
        Destroy(o);
        ctx.Frames();
    }
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

struct StripLevelCase {
    const char* name;
    int level;
    int pictures;  // shown by the question after kAskEvery new items; 0: none is asked
};

class StripLevelTest : public StripTest, public ::testing::WithParamInterface<StripLevelCase> {};

// Each level's form: at level 1 the strip only slides on; from level 2, once kAskEvery new pictures were
// heard, it stops and asks for one of them among two or three of them; the right answer slides it on.
TEST_P(StripLevelTest, AfterEveryFewNewPicturesTheStripAsksForOneOfThemFromLevelTwo) {
    const StripLevelCase& c = GetParam();
    Levels::Hold(ScrollIntroductionActivity::kKind, c.level);
    Open();
    PictureQuestion* q = strip->question.get();
    ASSERT_NE(q, nullptr);
    const float x0 = X();
    std::set<std::string> heard;
    for (int k = 0; k < ScrollIntroductionActivity::kAskEvery; ++k) {
        strip->OnPress_Img(Item(k));
        heard.insert(
            Item(k)->GetChild(Item(k)->childCount() - 1)->GetComponent<Image>()->sprite()->ResourcePath());
        if (c.pictures > 0 && k + 1 == ScrollIntroductionActivity::kAskEvery) {
            // The name that brings the question is said; a press meanwhile waits for the question too.
            strip->OnPress_Img(Item(k + 1));
            EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), strip->buttonSounds[static_cast<size_t>(k)]);
        }
        ctx.engine().Advance(Length(k) + ScrollIntroductionActivity::kSlideSeconds + 0.1f);
        if (k + 1 < ScrollIntroductionActivity::kAskEvery) {
            EXPECT_FALSE(q->asking()) << k;
        }
    }
    if (c.pictures == 0) {
        EXPECT_FALSE(q->asking());
        EXPECT_NEAR(X(), x0 - 3 * strip->autoScrollOffset, 0.5f);
        return;
    }
    EXPECT_EQ(q->mistakes(), 0);
    ASSERT_TRUE(q->asking());
    EXPECT_NEAR(X(), x0 - 2 * strip->autoScrollOffset, 0.5f) << "no slide while the question waits";
    EXPECT_EQ(q->shownOptions(), c.pictures);
    for (int k = 0; k < c.pictures; ++k)
        EXPECT_EQ(heard.count(q->options[static_cast<size_t>(k)]->sprite()->ResourcePath()), 1u)
            << "only pictures just heard are shown";
    // A press on the strip waits for the answer; a wrong answer asks again.
    strip->OnPress_Img(Item(5));
    EXPECT_TRUE(q->asking());
    q->OnPress_Option((q->rightOption() + 1) % c.pictures);
    EXPECT_TRUE(q->asking());
    EXPECT_EQ(q->mistakes(), 1);
    q->OnPress_Option(q->rightOption());
    EXPECT_FALSE(q->asking());
    ctx.engine().Advance(ScrollIntroductionActivity::kSlideSeconds + 0.1f);
    EXPECT_NEAR(X(), x0 - 3 * strip->autoScrollOffset, 0.5f);
    // Pictures heard again do not count towards the next question.
    for (int k = 0; k < ScrollIntroductionActivity::kAskEvery; ++k)
        strip->OnPress_Img(Item(k));
    EXPECT_FALSE(q->asking());
}

INSTANTIATE_TEST_SUITE_P(Levels, StripLevelTest,
                         ::testing::Values(StripLevelCase{"One", 1, 0}, StripLevelCase{"Two", 2, 2},
                                           StripLevelCase{"Three", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tamsolo::test
