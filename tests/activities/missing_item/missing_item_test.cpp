#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "activities/activity_frame.h"
#include "activities/missing_item/missing_item_random_activity.h"
#include "core/levels.h"
#include "menus/reward_listner.h"
#include "platform/engine/random.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/activity_steps.h"
#include "tests/activities/level_up.h"
#include "tests/activities/sticker_flight.h"

namespace tamsolo::test {
namespace {

class QuizTest : public ActivityTest {
protected:
    using ActivityTest::ActivityTest;
    /// The three-option form unless `level` says otherwise (0: the level the child has reached).
    void Open(const std::string& path = "Activities/Missing_numbers", int level = 2) {
        ctx.online = true;  // design events are reported
        if (level != 0) Levels::Hold("Missing", level);
        q = ctx.StartActivity<MissingItemRandomActivity>(path);
        ASSERT_NE(q, nullptr);
        if (level != 0) {
            ASSERT_EQ(q->level(), level);
        }
    }
    Transform* Option(int k) { return q->options[k]->transform(); }
    Transform* Gap(int g = 0) { return q->gaps().at(static_cast<size_t>(g)); }
    /// A world position as a design point (top left origin, 1920×1080 units).
    glm::vec2 Design(glm::vec3 p) {
        const float scale = ActivityFrame::CanvasScale(Gap());
        return {p.x / scale, 1080.0f - p.y / scale};
    }
    int WrongOption() { return q->ansPlace == 0 ? 1 : 0; }
    /// Carries option k with the finger from where it rests to the middle of the gap.
    void DragToGap(int k, int g = 0) {
        const glm::vec2 from = Design(Option(k)->position()), to = Design(Gap(g)->position());
        ctx.TouchDown(from);
        ctx.TouchMove((from + to) / 2.0f);
        ctx.TouchMove(to);
        ctx.TouchUp(to);
    }
    size_t Events(const std::string& name) {
        size_t n = 0;
        for (const auto& line : ctx.log().Lines())
            n += line.text.find("AnalyticEvent_Design = (" + name + ")") != std::string::npos;
        return n;
    }
    int ItemOf(const Image* image) {
        auto it = std::find(q->content.begin(), q->content.end(), image->sprite());
        return it == q->content.end() ? -1 : static_cast<int>(it - q->content.begin());
    }

    MissingItemRandomActivity* q = nullptr;
};

// The answer may be any item with two neighbours and may stand in any option, equally often; so every
// item of the sequence is seen, the last one as a right neighbour.
TEST_F(QuizTest, OverManyQuestionsEveryItemAndEveryOptionPlaceTakesPart) {
    Open();
    const int n = static_cast<int>(q->content.size());
    ASSERT_EQ(n, 20);
    std::vector<int> answerIn(3, 0);
    std::set<int> seen, asked;
    constexpr int kQuestions = 3000;
    for (uint32_t seed = 1; seed <= kQuestions; ++seed) {
        // Seeding before each question ties it to its seed, so a question that fails can be drawn
        // again by itself.
        Random::InitState(seed);
        q->InitiateValues();
        // The answer needs a neighbour on both sides: with 20 items it lies between 1 and 18,
        // which keeps ans - 1 and ans + 1 inside the sequence.
        ASSERT_GE(q->ans, 1);
        ASSERT_LE(q->ans, n - 2);
        asked.insert(q->ans);
        EXPECT_EQ(ItemOf(q->firstItem.get()), q->ans - 1);
        EXPECT_EQ(ItemOf(q->secondItem.get()), q->ans + 1);
        EXPECT_EQ(ItemOf(q->options[q->ansPlace].get()), q->ans);
        ++answerIn[q->ansPlace];
        std::set<int> shown;
        for (const auto& option : q->options) {
            const int item = ItemOf(option.get());
            // An item of -1 would be a sprite from outside the sequence, and it must not get into
            // the sets counted below.
            ASSERT_GE(item, 0);
            shown.insert(item);
        }
        EXPECT_EQ(shown.size(), 3u) << "two options show the same item";
        seen.insert(shown.begin(), shown.end());
        // The neighbours count as seen too. Item 19 can never be the answer, so it is shown as a
        // right neighbour when 18 is asked.
        seen.insert({q->ans - 1, q->ans + 1});
    }
    // 18 different answers are expected from 3000 questions, which is some 167 draws for each if
    // they are evenly spread.
    EXPECT_EQ(asked.size(), static_cast<size_t>(n - 2));
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));
    for (int k = 0; k < 3; ++k) {
        // An even spread puts the answer in each place about 1000 times; the bounds accept counts
        // above 870 and below 1140.
        EXPECT_GT(answerIn[k], kQuestions * 0.29) << "option " << k;
        EXPECT_LT(answerIn[k], kQuestions * 0.38) << "option " << k;
    }
}

// Every item but the answer is a wrong option about equally often, the last items of the row included;
// a full row and one just long enough for the options.
TEST_F(QuizTest, EveryItemButTheAnswerIsAWrongOptionAboutEquallyOften) {
    Open();
    for (const size_t n : {20u, 4u}) {  // cut down from the full row
        SCOPED_TRACE(n);
        q->content.resize(n);
        q->buttonSounds.resize(n);
        std::vector<double> expected(n, 0.0), wrong(n, 0.0);
        constexpr int kQuestions = 3000;
        for (uint32_t seed = 1; seed <= kQuestions; ++seed) {
            Random::InitState(seed);
            q->InitiateValues();
            for (size_t i = 0; i < n; ++i) {
                if (static_cast<int>(i) != q->ans) expected[i] += 2.0 / static_cast<double>(n - 1);
            }
            for (int k = 0; k < 3; ++k) {
                if (k == q->ansPlace) continue;
                const int item = ItemOf(q->options[k].get());
                ASSERT_GE(item, 0);
                ASSERT_NE(item, q->ans);
                ++wrong[item];
            }
        }
        for (size_t i = 0; i < n; ++i) {
            EXPECT_GT(wrong[i], expected[i] * 0.8) << "item " << i;
            EXPECT_LT(wrong[i], expected[i] * 1.2) << "item " << i;
        }
    }
}

struct DropCase {
    glm::ivec2 screen;
    float distance;  ///< from the gap, in canvas units
    bool judged;
};

class QuizDropTest : public QuizTest, public ::testing::WithParamInterface<DropCase> {
protected:
    // The screen size goes to the base constructor because the fixture is built before the test
    // body runs; GoogleTest already provides the parameter at that point.
    QuizDropTest() : QuizTest(GetParam().screen) {}
};

TEST_P(QuizDropTest, ADropIsJudgedOnlyStrictlyWithinReachOfTheGap) {
    const DropCase& c = GetParam();
    Open();
    const int k = WrongOption();
    const glm::vec3 rest = Option(k)->localPosition();
    // Drops whatever sounded at the start, so that the log holds only what the drop itself causes.
    ctx.audio().ClearPlayLog();
    // The handlers are called directly instead of through touches, which lets the option be placed
    // at an exact distance from the gap.
    q->OnPress_Options(Option(k));
    const float scale = ActivityFrame::CanvasScale(Gap());
    // The distance is in canvas units and positions are in world units, so it is multiplied by the
    // scale: 300 units at a scale of 0.5 are 150 in the world.
    Option(k)->SetPosition(Gap()->position() + glm::vec3(c.distance * scale, 0, 0));
    q->OnRelease_Options();
    EXPECT_EQ(q->pressedOption.get(), nullptr);
    if (c.judged) {
        // A judged drop snaps onto the gap, even from 299.9 units away; one that is not judged
        // goes back to where it rested.
        EXPECT_EQ(Option(k)->position(), Gap()->position());
        EXPECT_EQ(Events("MissingItem_WrongAns"), 1u);
        EXPECT_TRUE(ctx.sound()->voiceoverAudio->isPlaying());
    } else {
        EXPECT_EQ(Option(k)->localPosition(), rest);
        EXPECT_EQ(Events("MissingItem_WrongAns"), 0u);
        EXPECT_TRUE(ctx.audio().PlayLog().empty()) << "no sound for a drop outside the gap";
    }
}

// The distances stand on either side of the limit: 299.9 is judged and 300.0 is not. Repeating
// them on a smaller screen shows that the reach is measured in canvas units, not in pixels.
INSTANTIATE_TEST_SUITE_P(Drops, QuizDropTest,
                         ::testing::Values(DropCase{{1920, 1080}, 299.9f, true},
                                           DropCase{{1920, 1080}, 300.0f, false},
                                           DropCase{{1280, 720}, 299.9f, true},
                                           DropCase{{1280, 720}, 300.0f, false}));

TEST_F(QuizTest, TheRightOptionDraggedIntoTheGapIsNamedRewardedAndPraised) {
    Open();
    ctx.WaitSeconds(2.0f);  // past the title
    const int stickers = ctx.Stickers();
    // The name and the place of the answer are read before the drag, so the expectations do not
    // depend on what solving the question changes.
    const auto name = q->buttonSounds[q->ans];
    const int right = q->ansPlace;
    ctx.audio().ClearPlayLog();
    DragToGap(right);
    EXPECT_EQ(Option(right)->position(), Gap()->position());
    EXPECT_EQ(Events("MissingItem_Solved"), 1u);
    EXPECT_TRUE(q->nextBtn->activeSelf());
    // The event and the next button are checked right after the release; the spoken name and the
    // sticker are checked once frames have run.
    ctx.Frames();
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), name) << "the item's name first";
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    // The praise follows the name, a second after it.
    ctx.WaitSeconds(name->length() + q->successSoundDelay + 0.1f);
    // Any clip of the list will do, so the test does not depend on which praise is chosen.
    const auto& praise = ctx.sound()->genericSuccessSounds;
    EXPECT_NE(std::find(praise.begin(), praise.end(), ctx.sound()->voiceoverAudio->clip()), praise.end());

    // Nothing can be picked up any more.
    const int other = (right + 1) % 3;
    const glm::vec3 rest = Option(other)->position();
    // A full drag of another option must leave it exactly where it was, and the counts of solved
    // events and stickers must not rise.
    DragToGap(other);
    EXPECT_EQ(Option(other)->position(), rest);
    EXPECT_EQ(Events("MissingItem_Solved"), 1u);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

// The sticker pops up beside the answer just given and flies clear of it, so the child sees what was right;
// the counter counts it as it lands, with the landing's sound.
TEST_F(QuizTest, TheStickerFliesFromBesideTheFilledGapToItsCounterNeverCoveringIt) {
    Open();
    ctx.WaitSeconds(2.0f);
    DragToGap(q->ansPlace);
    ctx.audio().ClearPlayLog();
    ExpectStickerFliesFrom(ctx, *Option(q->ansPlace)->gameObject(), 3.0f, Beside::Always);
    const double landed = ctx.audio().Now();
    auto* reward = ctx.Find("RewardEffect(Clone)")->GetComponent<RewardListner>();
    ASSERT_NE(reward, nullptr);
    int sounds = 0;
    for (const auto& r : ctx.audio().PlayLog()) {
        if (r.clip != reward->landSound->ResourcePath()) continue;
        ++sounds;
        EXPECT_NEAR(r.time, landed, 0.05) << "the landing's sound is heard when the sticker lands";
    }
    EXPECT_EQ(sounds, 1);
}

TEST_F(QuizTest, AWrongOptionSaysAFailLineSitsInTheGapForASecondThenAllReturn) {
    Open();
    ctx.WaitSeconds(2.0f);
    std::vector<glm::vec3> rest;
    for (int k = 0; k < 3; ++k)
        rest.push_back(Option(k)->localPosition());
    const int wrong = WrongOption();
    DragToGap(wrong);
    EXPECT_EQ(Events("MissingItem_WrongAns"), 1u);
    const auto& fails = ctx.sound()->genericFailSounds;
    EXPECT_NE(std::find(fails.begin(), fails.end(), ctx.sound()->voiceoverAudio->clip()), fails.end());
    EXPECT_FALSE(q->nextBtn->activeSelf());
    // The checks at 0.9 s and 1.1 s after the drop enclose the second that the wrong option stays
    // in the gap.
    ctx.WaitSeconds(0.9f);
    EXPECT_EQ(Option(wrong)->position(), Gap()->position());
    ctx.WaitSeconds(0.2f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Option(k)->localPosition(), rest[k]) << "option " << k;
        EXPECT_TRUE(q->options[k]->raycastTarget()) << "option " << k;
    }
    // And the question goes on: the right one still counts.
    DragToGap(q->ansPlace);
    EXPECT_EQ(Events("MissingItem_Solved"), 1u);
}

// Toddlers tap: a tap on an option (anywhere on it), or a key's press on the focused one, flies it into
// the gap and is judged there as a drop would be.
TEST_F(QuizTest, ATapOrAKeyFliesTheOptionIntoTheGapAndIsJudgedLikeADrop) {
    struct Case {
        const char* how;
        bool right;
    };
    for (const Case& c : {Case{"tap", false}, Case{"tap", true}, Case{"key", false}, Case{"key", true}}) {
        SCOPED_TRACE(std::string(c.how) + (c.right ? " right" : " wrong"));
        Open();
        ctx.WaitSeconds(2.0f);
        const int stickers = ctx.Stickers();
        const int k = c.right ? q->ansPlace : WrongOption();
        if (std::string(c.how) == "tap") {
            // Off the option's centre, as a small hand taps.
            const glm::vec2 at = Design(Option(k)->position()) + glm::vec2(60, 40);
            ctx.TouchDown(at);
            ctx.TouchUp(at);
        } else {
            FocusNavigator& focus = ctx.host().ui().focus();
            ASSERT_TRUE(focus.Focus(Option(k)->gameObject()));
            ctx.Key("Return");
        }
        EXPECT_TRUE(q->flying());
        EXPECT_NE(Option(k)->position(), Gap()->position()) << "it flies, it does not jump";
        ctx.WaitSeconds(MissingItemRandomActivity::kFlySeconds + 0.05f);
        EXPECT_FALSE(q->flying());
        EXPECT_EQ(Events("MissingItem_Solved"), c.right ? 1u : 0u);
        EXPECT_EQ(Events("MissingItem_WrongAns"), c.right ? 0u : 1u);
        EXPECT_EQ(ctx.Stickers(), stickers + (c.right ? 1 : 0));
        if (c.right) {
            EXPECT_EQ(Option(k)->position(), Gap()->position());
        } else {
            ctx.WaitSeconds(1.1f);
            EXPECT_NE(Option(k)->position(), Gap()->position()) << "a wrong one goes back";
        }
        ctx.Click("/" + q->gameObject()->name + "/BackBtn");
        ctx.Frames(3);
        ctx.log().Clear();
    }
}

TEST_F(QuizTest, NextAsksANewQuestionAndTheOptionsComeBackOnTheNextFrame) {
    Open();
    ctx.WaitSeconds(2.0f);
    std::vector<glm::vec3> rest;
    for (int k = 0; k < 3; ++k)
        rest.push_back(Option(k)->localPosition());
    const int right = q->ansPlace;
    DragToGap(right);
    ASSERT_TRUE(q->nextBtn->activeSelf());
    const std::string gameObjectName = q->gameObject()->name;
    ctx.Click(gameObjectName + "/NextBtn");
    EXPECT_FALSE(q->nextBtn->activeSelf());
    // The new question is in place as soon as the click is handled. Only its consistency is
    // checked, not that its answer differs from the previous one.
    EXPECT_EQ(ItemOf(q->firstItem.get()), q->ans - 1);
    EXPECT_EQ(ItemOf(q->options[q->ansPlace].get()), q->ans);
    ctx.Frames();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Option(k)->localPosition(), rest[k]) << "option " << k;
        EXPECT_TRUE(q->options[k]->raycastTarget()) << "option " << k;
    }
}

TEST_F(QuizTest, BackReportsItSoundsAndLeaves) {
    Open();
    q->OnRelease_Options();  // nothing held: a note in the log, nothing moves
    EXPECT_TRUE(ctx.log().Contains("OnRelease_Options = "));
    ctx.audio().ClearPlayLog();
    // The name is copied because the object is gone after the click, and the last check looks for
    // it by that name.
    const std::string name = q->gameObject()->name;
    ctx.Click(name + "/BackBtn");
    EXPECT_EQ(Events("MissingItem_Back"), 1u);
    EXPECT_EQ(ctx.Plays(ctx.sound()->back), 1);
    EXPECT_EQ(ctx.Find(name), nullptr);
}

// Every quiz of the catalogue: its template carries the sequence and names of its entry, with targets a
// child can hit, and spawns without an error.
TEST_F(QuizTest, EveryQuizTemplateFollowsItsCatalogueEntry) {
    const Json catalogue = Catalogue();
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Missing") continue;
        SCOPED_TRACE(path);
        ctx.log().Clear();
        GameObject* o = ctx.host().Spawn(path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        UiSystem::ForceUpdateCanvases();
        auto* quiz = o->GetComponent<MissingItemRandomActivity>();
        ASSERT_NE(quiz, nullptr);
        ASSERT_EQ(quiz->content.size(), entry["content"].size());
        ASSERT_EQ(quiz->buttonSounds.size(), entry["buttonSounds"].size());
        for (size_t i = 0; i < quiz->content.size(); ++i) {
            EXPECT_EQ(quiz->content[i]->ResourcePath(), entry["content"][i].get<std::string>());
            EXPECT_EQ(quiz->buttonSounds[i]->ResourcePath(), entry["buttonSounds"][i].get<std::string>());
        }
        const int middle = entry["options"].get<int>();
        EXPECT_EQ(quiz->levelOptions, (std::vector<int32_t>{std::max(2, middle - 1), middle, middle + 1}));
        EXPECT_EQ(quiz->options.size(), static_cast<size_t>(middle + 1)) << "enough for every level";
        for (const auto& option : quiz->options) {
            const glm::vec2 size = static_cast<RectTransform*>(option->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f);
        }
        for (const char* control : {"BackBtn", "TitleBtn", "NextBtn"}) {
            const glm::vec2 size = static_cast<RectTransform*>(o->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }
        EXPECT_FALSE(quiz->nextBtn->activeSelf());
        Destroy(o);
    }
}

struct QuizForm {
    int level;
    size_t options;
    int gaps;
    friend void PrintTo(const QuizForm& c, std::ostream* os) { *os << "level " << c.level; }
};

class QuizFormTest : public QuizTest, public ::testing::WithParamInterface<QuizForm> {};

// Each level's form: how many options, and the gaps between the two items shown, the row and the options
// laid out evenly about the middle; every question of it asks for neighbouring items in their order.
TEST_P(QuizFormTest, EachLevelSpawnsItsForm) {
    const QuizForm& c = GetParam();
    Open("Activities/Missing_numbers", c.level);
    ASSERT_EQ(q->options.size(), c.options);
    ASSERT_EQ(q->gapCount(), c.gaps);
    const std::string root = q->gameObject()->name + "/Options/";
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(ctx.Find(root + "Option_" + std::to_string(k))->activeInHierarchy(), k < c.options) << k;
    EXPECT_EQ(q->ansPos2->gameObject()->activeInHierarchy(), c.gaps == 2);

    std::vector<float> row{Design(q->firstItem->transform()->position()).x};
    for (int g = 0; g < c.gaps; ++g)
        row.push_back(Design(Gap(g)->position()).x);
    row.push_back(Design(q->secondItem->transform()->position()).x);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_NEAR(row[i] - row[i - 1], 420.0f, 0.5f) << "place " << i;
    EXPECT_NEAR(row.front() + row.back(), 1920.0f, 0.5f) << "the row about the middle";
    const float left = Design(Option(0)->position()).x;
    const float right = Design(Option(static_cast<int>(c.options) - 1)->position()).x;
    EXPECT_NEAR(left + right, 1920.0f, 0.5f) << "the options about the middle";
    EXPECT_LE(right - left, 1080.0f + 0.5f) << "inside their tray";

    const int n = static_cast<int>(q->content.size());
    std::set<int> placesOfTheSecond;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        q->InitiateValues();
        ASSERT_GE(q->ans, 1);
        ASSERT_LE(q->ans + c.gaps, n - 1);
        EXPECT_EQ(ItemOf(q->firstItem.get()), q->ans - 1);
        EXPECT_EQ(ItemOf(q->secondItem.get()), q->ans + c.gaps);
        EXPECT_EQ(ItemOf(q->options[q->ansPlace].get()), q->ans);
        if (c.gaps == 2) {
            ASSERT_NE(q->ansPlace2, q->ansPlace);
            EXPECT_EQ(ItemOf(q->options[q->ansPlace2].get()), q->ans + 1);
            placesOfTheSecond.insert(q->ansPlace2);
        }
        std::set<int> shown;
        for (const auto& option : q->options)
            shown.insert(ItemOf(option.get()));
        EXPECT_EQ(shown.size(), c.options) << "two options show the same item";
        EXPECT_EQ(shown.count(-1), 0u);
    }
    if (c.gaps == 2) {
        EXPECT_EQ(placesOfTheSecond.size(), c.options) << "the second answer stands anywhere";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QuizFormTest,
                         ::testing::Values(QuizForm{1, 2, 1}, QuizForm{2, 3, 1}, QuizForm{3, 4, 2}));

// Two gaps: each takes its own item, a right one stays while a wrong one goes back, a tap fills the first
// gap still empty, and the sticker comes once both are filled.
TEST_F(QuizTest, TwoGapsEachTakeTheirOwnItemAndTheStickerComesWithTheSecond) {
    Open("Activities/Missing_numbers", 3);
    ctx.WaitSeconds(2.0f);
    const int stickers = ctx.Stickers();
    const int first = q->ansPlace, second = q->ansPlace2;

    DragToGap(second, 0);  // the second item is wrong in the first gap
    EXPECT_EQ(Events("MissingItem_WrongAns"), 1u);
    ctx.WaitSeconds(1.1f);
    EXPECT_NE(Option(second)->position(), Gap(0)->position());

    DragToGap(first, 0);
    EXPECT_EQ(Option(first)->position(), Gap(0)->position());
    ctx.Frames();
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), q->buttonSounds[q->ans]) << "named as it lands";
    EXPECT_EQ(Events("MissingItem_Solved"), 0u);
    EXPECT_FALSE(q->options[first]->raycastTarget()) << "a right one stays";
    EXPECT_FALSE(q->nextBtn->activeSelf());

    int wrong = 0;
    while (wrong == first || wrong == second)
        ++wrong;
    DragToGap(wrong, 1);
    EXPECT_EQ(Events("MissingItem_WrongAns"), 2u);
    ctx.WaitSeconds(1.1f);
    EXPECT_EQ(Option(first)->position(), Gap(0)->position()) << "the right one is not sent back";
    EXPECT_NE(Option(wrong)->position(), Gap(1)->position());

    const glm::vec2 at = Design(Option(second)->position());
    ctx.TouchDown(at);
    ctx.TouchUp(at);
    ctx.WaitSeconds(MissingItemRandomActivity::kFlySeconds + 0.05f);
    EXPECT_EQ(Option(second)->position(), Gap(1)->position()) << "a tap fills the gap still empty";
    EXPECT_EQ(Events("MissingItem_Solved"), 1u);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_TRUE(q->nextBtn->activeSelf());
}

struct OutcomeCase {
    const char* what;
    int risesBefore;         // clean finishes recorded before, three to a rise
    Levels::Outcome before;  // twice, before this question
    int wrongDrops;
    bool leave;  // back before the answer
    int levelAfter;
    bool celebrated;  // by the reward that follows the answer
};

class QuizOutcomeTest : public QuizTest, public ::testing::WithParamInterface<OutcomeCase> {};

// What a question tells the level: right at once is clean, after one wrong drop it breaks the runs, after
// two, or left after a wrong one, it is a try that did not work. The reward celebrates a level that rose
// with the answer; one that fell, or stayed, shows nothing.
TEST_P(QuizOutcomeTest, AQuestionCountsByItsWrongDropsAndARiseIsCelebrated) {
    const OutcomeCase& c = GetParam();
    for (int i = 0; i < 3 * c.risesBefore; ++i)
        Levels::Record("Missing", Levels::Outcome::Clean);
    Levels::TakeRise();
    Levels::Record("Missing", c.before);
    Levels::Record("Missing", c.before);
    Open("Activities/Missing_numbers", 0);
    const int level = q->level();
    ctx.WaitSeconds(2.0f);
    int wrong = 0;
    while (wrong == q->ansPlace)
        ++wrong;
    for (int i = 0; i < c.wrongDrops; ++i) {
        DragToGap(wrong);
        ctx.WaitSeconds(1.1f);
    }
    ctx.audio().ClearPlayLog();
    if (c.leave)
        ctx.Click(q->gameObject()->name + "/BackBtn");
    else
        DragToGap(q->ansPlace);
    EXPECT_EQ(Levels::Of("Missing"), c.levelAfter) << "from level " << level;
    if (!c.leave) ExpectLevelUpCelebrated(ctx, c.celebrated ? "Missing" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, QuizOutcomeTest,
    ::testing::Values(OutcomeCase{"clean", 0, Levels::Outcome::Clean, 0, false, 2, true},
                      OutcomeCase{"one wrong", 0, Levels::Outcome::Clean, 1, false, 1, false},
                      OutcomeCase{"two wrong", 1, Levels::Outcome::Failed, 2, false, 1, false},
                      OutcomeCase{"one wrong, left", 1, Levels::Outcome::Failed, 1, true, 1, false},
                      OutcomeCase{"left untried", 1, Levels::Outcome::Failed, 0, true, 2, false}),
    [](const auto& test) {
        std::string name = test.param.what;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

}  // namespace
}  // namespace tamsolo::test
