#include "activities/one_by_one/one_by_one_animation.h"

#include "activities/one_by_one/picture_order.h"
#include "core/levels.h"

#include <nlohmann/json.hpp>
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/activity_steps.h"

namespace tamsolo::test {
namespace {

std::string PathOf(const std::shared_ptr<Asset>& a) {
    return a ? a->ResourcePath() : std::string();
}

class RevealTest : public UncoveredActivityTest {
protected:
    /// The lines said since the log was cleared (effects and music left out): clip and start time.
    std::vector<std::pair<std::string, double>> Lines() {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& r : ctx.audio().PlayLog())
            if (r.clip.rfind("Audio/Sfx/", 0) != 0 && r.clip.rfind("Audio/Music/", 0) != 0)
                out.emplace_back(r.clip, r.time);
        return out;
    }

    /// A reveal built in code: its own button, `lines` pictures with tone clips of those lengths, and a
    /// next button; the start line lasts 1 s and the end line 1.5 s.
    OneByOneAnimation* Make(const std::vector<float>& lines) {
        GameObject* screen = ctx.world().CreateObject("Reveal");
        GameObject* play = ctx.world().CreateObject("Play", screen);
        auto* button = play->AddComponent<Button>();
        auto* reveal = play->AddComponent<OneByOneAnimation>();
        button->onClick.AddListener([reveal] { reveal->StartAnimation(); });
        GameObject* objects = ctx.world().CreateObject("Objects", screen);
        reveal->objectsParent = Ref<Transform>(objects->transform());
        for (size_t i = 0; i < lines.size(); ++i) {
            ctx.world().CreateObject("Object", objects)->AddComponent<Image>();
            reveal->objectsSound.push_back(Tone(lines[i], "line " + std::to_string(i)));
        }
        reveal->startSound = Tone(1.0f, "start");
        reveal->endSound = Tone(1.5f, "end");
        GameObject* next = ctx.world().CreateObject("Next", screen);
        next->SetActive(false);
        reveal->nextBtn = Ref<GameObject>(next);
        ctx.Frames();
        ctx.audio().ClearPlayLog();
        return reveal;
    }
    std::shared_ptr<AudioClip> Tone(float seconds, const std::string& name) {
        auto clip = AudioClip::Tone(440, seconds, 0.5f);
        clip->SetResourcePath("Test/" + name);
        return clip;
    }
    Image* Object(OneByOneAnimation* r, int i) { return r->objectImg[i].get(); }
    bool Revealed(OneByOneAnimation* r, int i) { return Object(r, i)->color() == Color::White(); }
    bool Playable(OneByOneAnimation* r) { return r->GetComponent<Button>()->interactable(); }
};

// Every reveal of the catalogue: its pictures and lines are the catalogue's, and a run says the start
// line, each picture's line as it comes back, the end line, each heard to its end, then shows next.
TEST_F(RevealTest, EveryRevealSaysEachLineInOrderToItsEndAndShowsNext) {
    // Each reveal played counts for the level: held, so that each ends with next.
    Levels::Hold(OneByOneAnimation::kKind, 1);
    const Json catalogue = Catalogue();
    int reveals = 0;
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Reveal") continue;
        SCOPED_TRACE(path);
        ++reveals;
        ctx.log().Clear();
        GameObject* o = StartUncovered(ctx, path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        auto* r = o->Find("PlayBtn")->GetComponent<OneByOneAnimation>();
        ASSERT_NE(r, nullptr);
        const auto& objects = entry["objects"];
        ASSERT_EQ(r->objectsCount, static_cast<int>(objects.size()));
        std::vector<std::string> expected{entry["startSound"].get<std::string>()};
        for (int i = 0; i < r->objectsCount; ++i) {
            EXPECT_EQ(PathOf(Object(r, i)->sprite()), objects[i]["img"].get<std::string>());
            expected.push_back(objects[i]["sound"].get<std::string>());
        }
        expected.push_back(entry["endSound"].get<std::string>());
        for (const char* control : {"PlayBtn", "BackBtn", "NextBtn"}) {
            glm::vec2 size = static_cast<RectTransform*>(o->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }
        EXPECT_FALSE(r->nextBtn->activeSelf());
        // Nothing is given away before play: every picture is dimmed already, and stays so a while.
        ctx.engine().Advance(3.0f);
        for (int i = 0; i < r->objectsCount; ++i)
            EXPECT_EQ(Object(r, i)->color(), r->disableObjectColor) << "before play, " << i;

        ctx.audio().ClearPlayLog();
        ctx.Click(o->name + "/PlayBtn");
        EXPECT_FALSE(Playable(r));
        for (int i = 0; i < r->objectsCount; ++i)
            EXPECT_EQ(Object(r, i)->color(), r->disableObjectColor);
        ASSERT_TRUE(ctx.WaitUntil([&] { return r->nextBtn->activeSelf(); }, 120));
        EXPECT_TRUE(Playable(r));
        for (int i = 0; i < r->objectsCount; ++i)
            EXPECT_TRUE(Revealed(r, i)) << i;

        const auto lines = Lines();
        std::vector<std::string> said;
        for (const auto& [clip, _t] : lines)
            said.push_back(clip);
        EXPECT_EQ(said, expected);
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const float length = Resources::Load<AudioClip>(lines[i].first)->length();
            EXPECT_GE(lines[i + 1].second - lines[i].second, length - 0.021)
                << lines[i].first << " is cut off";
        }
        const std::string name = o->name;  // read before the object goes
        r->EndActivity();
        ctx.Frames();
        EXPECT_EQ(ctx.Find(name), nullptr);
    }
    EXPECT_GE(reveals, 4);  // the catalogue has at least the first four
}

// With one object: the start line at 0; the object after (start + 0.5) + (line + 0.5) s; the end line
// (line + 0.5) s later; the next button when the end line is over.
TEST_F(RevealTest, OneObjectFollowsTheTimeline) {
    OneByOneAnimation* r = Make({2.0f});
    r->StartAnimation();
    struct Step {
        float at;
        bool revealed;
        bool next;
    };
    const float reveal = 1.0f + 0.5f + 2.0f + 0.5f, end = reveal + 2.0f + 0.5f, next = end + 1.5f;
    float now = 0;
    for (const Step& s : std::vector<Step>{{reveal - 0.1f, false, false},
                                           {reveal + 0.1f, true, false},
                                           {next - 0.1f, true, false},
                                           {next + 0.1f, true, true}}) {
        ctx.engine().Advance(s.at - now);
        now = s.at;
        EXPECT_EQ(Revealed(r, 0), s.revealed) << "at " << s.at;
        EXPECT_EQ(r->nextBtn->activeSelf(), s.next) << "at " << s.at;
    }
    // Each wait ends on a frame (0.02 s), so every step of the chain may add up to one.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[1].second - lines[0].second, reveal, 0.045);
    EXPECT_NEAR(lines[2].second - lines[0].second, end, 0.065);
}

// A long line followed by a short one is heard to its end: the wait before the short one's picture lasts
// as long as the long line.
TEST_F(RevealTest, ALongLineIsNotCutOffByAShortOneAfterIt) {
    OneByOneAnimation* r = Make({3.0f, 0.5f});
    r->StartAnimation();
    ASSERT_TRUE(ctx.WaitUntil([&] { return r->nextBtn->activeSelf(); }, 30));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[2].second - lines[1].second, 3.0 + 0.5, 0.025);
    EXPECT_NEAR(r->RevealTime(1) - r->RevealTime(0), 3.5f, 0.001f);
}

TEST_F(RevealTest, PressingDuringTheRevealDoesNothingAndAReplayRepeatsItWithNextShowing) {
    OneByOneAnimation* r = Make({1.0f, 1.0f, 1.0f});
    r->StartAnimation();
    ctx.engine().Advance(3.0f);
    ASSERT_FALSE(Playable(r));
    r->GetComponent<Button>()->Press();
    r->StartAnimation();
    ASSERT_TRUE(ctx.WaitUntil([&] { return r->nextBtn->activeSelf(); }, 30));
    EXPECT_EQ(Lines().size(), 5u) << "a press during the reveal started another";

    ctx.audio().ClearPlayLog();
    r->GetComponent<Button>()->Press();
    EXPECT_TRUE(r->nextBtn->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Revealed(r, i));
    ASSERT_TRUE(ctx.WaitUntil([&] { return Playable(r); }, 30));
    EXPECT_EQ(Lines().size(), 5u);
    EXPECT_TRUE(Revealed(r, 2));
}

TEST_F(RevealTest, ARevealWithoutPicturesSaysItsStartAndEndLinesAndShowsNext) {
    OneByOneAnimation* r = Make({});
    r->StartAnimation();
    ASSERT_TRUE(ctx.WaitUntil([&] { return r->nextBtn->activeSelf(); }, 10));
    EXPECT_TRUE(Playable(r));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "Test/start");
    EXPECT_EQ(lines[1].first, "Test/end");
    EXPECT_NEAR(lines[1].second - lines[0].second, 1.0 + 0.5 + 0.5, 0.045);
}

TEST_F(RevealTest, LeavingDuringTheRevealStopsIt) {
    OneByOneAnimation* r = Make({1.0f, 1.0f});
    r->StartAnimation();
    ctx.engine().Advance(2.0f);
    r->EndActivity();
    ctx.Frames();
    ctx.audio().ClearPlayLog();
    ctx.engine().Advance(10.0f);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(ctx.Find("Reveal"), nullptr);
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

class RevealLevelTest : public UncoveredActivityTest {
protected:
    /// Plays Reveal_planets at `level` to its end: the next button, or the order to put.
    void PlayAt(int level) {
        Levels::Hold(OneByOneAnimation::kKind, level);
        root = StartUncovered(ctx, "Activities/Reveal_planets");
        ASSERT_NE(root, nullptr);
        reveal = root->Find("PlayBtn")->GetComponent<OneByOneAnimation>();
        order = reveal->order.get();
        ASSERT_NE(order, nullptr);
        ctx.Click(root->name + "/PlayBtn");
        ASSERT_TRUE(ctx.WaitUntil([&] { return reveal->nextBtn->activeSelf() || order->asking(); }, 120));
    }
    std::string CardPath(int k) { return root->name + "/Order/Cards/Card_" + std::to_string(k); }
    /// The card showing picture `place` of the order.
    int CardOf(int place) {
        for (int k = 0; k < order->shownCards(); ++k)
            if (order->OrderOfCard(k) == place) return k;
        return -1;
    }
    glm::vec2 DesignPoint(const Transform* t) {
        const glm::vec3 p = t->position();
        return {p.x, 1080 - p.y};
    }

    GameObject* root = nullptr;
    OneByOneAnimation* reveal = nullptr;
    PictureOrder* order = nullptr;
};

struct RevealLevelCase {
    const char* name;
    int level;
    int cards;  // to put in order at the end; 0: none
};

class RevealLevelFormTest : public RevealLevelTest, public ::testing::WithParamInterface<RevealLevelCase> {};

// Each level's form: at level 1 the end line brings next; from level 2 two or three of the pictures shown,
// mixed up, must be tapped into their order first; a wrong one is a mistake and goes back.
TEST_P(RevealLevelFormTest, FromLevelTwoTheRevealEndsWithPicturesToPutInOrder) {
    const RevealLevelCase& c = GetParam();
    PlayAt(c.level);
    if (c.cards == 0) {
        EXPECT_TRUE(reveal->nextBtn->activeSelf());
        EXPECT_FALSE(order->gameObject()->activeSelf());
        return;
    }
    EXPECT_FALSE(reveal->nextBtn->activeSelf());
    ASSERT_EQ(order->shownCards(), c.cards);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), order->prompt);
    // The pictures are the reveal's, each once, and the slots hold them in the order they came.
    std::vector<std::string> revealed;
    for (const auto& img : reveal->objectImg)
        revealed.push_back(PathOf(img->sprite()));
    size_t last = 0;
    for (int s = 0; s < c.cards; ++s) {
        const std::string slot = PathOf(order->slots[static_cast<size_t>(s)]->sprite());
        const auto at =
            static_cast<size_t>(std::find(revealed.begin(), revealed.end(), slot) - revealed.begin());
        ASSERT_LT(at, revealed.size()) << slot;
        if (s > 0) {
            EXPECT_GT(at, last) << "slot " << s;
        }
        last = at;
        EXPECT_EQ(PathOf(order->cards[static_cast<size_t>(CardOf(s))]->sprite()), slot);
    }
    EXPECT_FALSE(ctx.Shown(root->name + "/Order/Slots/Slot_" + std::to_string(c.cards - 1) + "/Picture"));

    ctx.Click(CardPath(CardOf(1)));
    EXPECT_EQ(order->placed(), 0);
    EXPECT_EQ(order->mistakes(), 1);
    EXPECT_TRUE(ctx.Shown(CardPath(CardOf(1)))) << "a wrong card stays to be placed later";
    for (int s = 0; s < c.cards; ++s)
        ctx.Click(CardPath(CardOf(s)));
    EXPECT_FALSE(order->asking());
    EXPECT_FALSE(order->gameObject()->activeSelf());
    EXPECT_TRUE(reveal->nextBtn->activeSelf());
    EXPECT_EQ(order->outcome(), Levels::Outcome::WithMistakes);
}

INSTANTIATE_TEST_SUITE_P(Levels, RevealLevelFormTest,
                         ::testing::Values(RevealLevelCase{"One", 1, 0}, RevealLevelCase{"Two", 2, 2},
                                           RevealLevelCase{"Three", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// A card dragged onto the next slot is placed as a tap would; dropped elsewhere it goes back, no mistake.
TEST_F(RevealLevelTest, ACardDraggedOntoTheNextSlotIsPlacedAndOneDroppedElsewhereGoesBack) {
    PlayAt(2);
    ASSERT_TRUE(order->asking());
    UiSystem::ForceUpdateCanvases();
    Transform* first = ctx.Find(CardPath(CardOf(0)))->transform();
    const glm::vec3 rest = first->localPosition();
    const glm::vec2 from = DesignPoint(first);
    ctx.Drag({from, from + glm::vec2(40, 120), from + glm::vec2(60, 200)}, 0.4f);
    EXPECT_EQ(order->placed(), 0);
    EXPECT_EQ(order->mistakes(), 0);
    EXPECT_EQ(first->localPosition(), rest);
    const glm::vec2 slot = DesignPoint(order->slots[0]->transform());
    ctx.Drag({from, (from + slot) / 2.0f, slot, slot}, 0.4f);
    EXPECT_EQ(order->placed(), 1);
    EXPECT_FALSE(ctx.Shown(CardPath(CardOf(0))));
    EXPECT_TRUE(ctx.Shown(root->name + "/Order/Slots/Slot_0/Picture"));
}

}  // namespace
}  // namespace tamsolo::test
