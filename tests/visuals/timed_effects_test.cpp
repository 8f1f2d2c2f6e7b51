/*
 * Checks timed visual components by building a few objects, running a counted number of frames and
 * comparing what is then shown, scaled, moved, coloured or spawned. The fixture's frame lasts 0.25
 * s, so a delay of 1 is four frames, and many expected values are such frame counts worked out by
 * hand. A test that needs another frame length calls Start before it creates anything, because
 * Start discards the world along with its objects. Components are found through the world or held
 * by raw pointer; where an object is expected to vanish, a Ref tells whether it still exists.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/level_menus.h"
#include "platform/engine/template.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "visuals/common_on_click_events.h"
#include "visuals/fade_color.h"
#include "visuals/fill_sprite_in_time.h"
#include "visuals/move_in_dir.h"
#include "visuals/on_enable_effect_instantiator.h"
#include "visuals/on_trigger_event_instantiator.h"
#include "visuals/rotate_always.h"
#include "visuals/shake_animation.h"
#include "visuals/size_animation.h"
#include "visuals/timely_disable_render.h"
#include "visuals/timely_enable_objects.h"
#include "visuals/ui_image_animation.h"
#include "visuals_fixture.h"

namespace tamsolo::test {
namespace {

using ::testing::ElementsAreArray;

/// "1" for each shown object, "0" for each hidden one.
std::string Shown(const std::vector<GameObject*>& objects) {
    std::string s;
    // Reads each object's own flag rather than its state in the hierarchy, so a hidden parent
    // would not change the result. Characters follow the order of the list: with just the second
    // of three shown, the text is "010".
    for (const GameObject* o : objects)
        s += o->activeSelf() ? '1' : '0';
    return s;
}

// One run of TimelyEnableObjects. The length of `start` sets how many objects are made, so every
// text in `steps` needs that same length.
struct StepCase {
    const char* name;
    TimelyEnableObjects::State state;
    std::string start;               // which objects start shown
    std::vector<std::string> steps;  // what shows after each step
};

TEST_F(VisualsTest, TimedObjectsShowAndHideStepByStep) {
    // ONETIME flips each object once in list order: "110" turns the first off ("010"), the second
    // off ("000"), the third on ("001"), and then stays. PINGPONG turns one object on and off
    // again before it moves to the next. LOOP_ON_OFF flips one object a step and wraps, so the
    // second pass undoes the first: "10", "11", "01", "00".
    const StepCase cases[] = {
        {"one time, in order, then nothing",
         TimelyEnableObjects::State::ONETIME,
         "000",
         {"100", "110", "111", "111", "111"}},
        {"one time hides the shown ones",
         TimelyEnableObjects::State::ONETIME,
         "110",
         {"010", "000", "001", "001"}},
        {"ping-pong: on and off, one after another",
         TimelyEnableObjects::State::PINGPONG,
         "00",
         {"10", "00", "01", "00", "10"}},
        {"loop on-off toggles in turn",
         TimelyEnableObjects::State::LOOP_ON_OFF,
         "00",
         {"10", "11", "01", "00"}},
        {"loop change-colour only shows",
         TimelyEnableObjects::State::LOOP_CHANGECOLOR,
         "00",
         {"10", "11", "11"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = Object("Holder");
        std::vector<GameObject*> objects;
        auto* timed = holder->AddComponent<TimelyEnableObjects>();
        // The lights are children of the holder, so destroying it at the end of the case clears
        // them too. Each is set to its starting state before any frame runs, and the order of
        // adding is the order in which the component steps through them.
        for (char shown : c.start) {
            objects.push_back(Object("Light", {0, 0, 0}, holder));
            objects.back()->AddComponent<SpriteRenderer>();
            objects.back()->SetActive(shown == '1');
            timed->objects.emplace_back(objects.back());
        }
        timed->state = c.state;
        timed->timeToNextStep = 1;  // four frames
        timed->myColors = {Color::Red(), Color::Blue()};
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Three frames make 0.75 s, short of the step time of 1, so nothing may have changed
            // yet; the fourth completes it. The first round compares with `start` because `seen`
            // is still empty and has no last element.
            Step(3);
            EXPECT_EQ(Shown(objects), i == 0 ? c.start : seen.back()) << "a step came early";
            Step();
            seen.push_back(Shown(objects));
        }
        EXPECT_THAT(seen, ElementsAreArray(c.steps));
        Destroy(holder);
        Step();
    }
}

TEST_F(VisualsTest, LoopOnOffChangesColourOnlyWhenItWraps) {
    GameObject* holder = Object("Holder");
    auto* timed = holder->AddComponent<TimelyEnableObjects>();
    timed->state = TimelyEnableObjects::State::LOOP_ON_OFF;
    timed->timeToNextStep = 0.25f;  // a step a frame
    timed->myColors = {Color::Red(), Color::Blue(), Color::Green()};
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 2; ++i) {
        GameObject* o = Object("Light", {0, 0, 0}, holder);
        sprites.push_back(o->AddComponent<SpriteRenderer>());
        timed->objects.emplace_back(o);
    }
    std::vector<std::string> colours;
    // Six frames are three passes over two objects, and `i % 2` picks the one flipped in that
    // frame. Both objects of a pass get the same colour, and the next colour comes when the list
    // starts over, also on the pass that turns them off.
    for (int i = 0; i < 6; ++i) {
        Step();
        const Color c = sprites[static_cast<size_t>(i % 2)]->color();
        // Red and blue are told by their own channel at full strength; the remaining colour of the
        // three counts as green.
        colours.push_back(c.r == 1 ? "red" : c.b == 1 ? "blue" : "green");
    }
    EXPECT_THAT(colours, ElementsAreArray({"red", "red", "blue", "blue", "green", "green"}));
}

TEST_F(VisualsTest, PopUpGrowsFromNothingToJustAboveMaxAndStartsOverWhenShownAgain) {
    Start(0.02f);
    GameObject* coin = Object("Coin");
    auto* size = coin->AddComponent<SizeAnimation>();
    // The state is set while the coin is hidden, so that showing it starts a pop-up. The scale is
    // then zero at once, before a frame has run.
    coin->SetActive(false);
    size->animationState = SizeAnimation::state::POPUP;
    coin->SetActive(true);
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(0));
    // Growth is about 0.005 a frame, as the ten frames below show (0.05), so 1.5 takes some 300
    // frames and 400 leave room to spare. The last step may pass the maximum, hence the allowance
    // of 0.0051.
    Step(400);
    const float grown = coin->transform()->localScale().x;
    EXPECT_GT(grown, 1.5f);
    EXPECT_LE(grown, 1.5f + 0.0051f);
    EXPECT_FALSE(size->mStart);
    coin->SetActive(false);
    coin->SetActive(true);
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(0));
    Step(10);
    EXPECT_NEAR(coin->transform()->localScale().x, 0.05f, 0.006f);
}

TEST_F(VisualsTest, HeartbeatShrinksFirstThenSwingsBetweenItsBounds) {
    Start(0.02f);
    GameObject* coin = Object("Coin");
    coin->transform()->SetLocalScale(glm::vec3(1.2f));
    auto* size = coin->AddComponent<SizeAnimation>();
    size->speed = 0.05f;
    // Both start outside the range the scale can take here, so the first frame measured replaces
    // them.
    float lowest = 10, highest = 0;
    Step(2);
    EXPECT_LT(coin->transform()->localScale().x, 1.2f);
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, coin->transform()->localScale().x);
        highest = std::max(highest, coin->transform()->localScale().x);
    }
    // The tolerance is just over the speed of 0.05 set above, leaving room for a swing to turn
    // slightly before or after its bound.
    EXPECT_NEAR(lowest, 1.0f, 0.051f);
    EXPECT_NEAR(highest, 1.5f, 0.051f);
}

TEST_F(VisualsTest, WobbleRestoresTheScaleItFoundAtTheLastEnable) {
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "enabled twice in a row" : "enabled once");
        GameObject* o = Object("Sticker");
        auto* shake = o->AddComponent<ShakeAnimation>();  // enabled: the wobble starts
        EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.8f);
        Step();
        EXPECT_NEAR(o->transform()->eulerAngles().z, 350, 1e-3f);  // tipped to −10
        if (twice) {
            // Enabling again in mid-wobble takes the scale of that moment, 0.8, as the one to put
            // back, so this run ends at 0.8 and not at 1. The angle returns to 0 either way.
            shake->SetEnabled(false);
            shake->SetEnabled(true);
        }
        Step(4);
        // The component switches itself off when the wobble ends, which is how the test knows it
        // has finished.
        EXPECT_FALSE(shake->enabled());
        EXPECT_FLOAT_EQ(o->transform()->localScale().x, twice ? 0.8f : 1.0f);
        EXPECT_NEAR(o->transform()->eulerAngles().z, 0, 1e-3f);
        Destroy(o);
    }
}

TEST_F(VisualsTest, EffectsSpawnOncePerLifetimeAfterTheirDelay) {
    auto spark = Template::Parse(Json::parse(R"({"name": "Spark"})"), "Spark");
    ASSERT_TRUE(spark);
    GameObject* o = Object("Balloon", {3, 2, 0});
    // Hidden while the effect list is filled, so that the list is complete when the object is
    // enabled.
    o->SetActive(false);
    auto* effects = o->AddComponent<OnEnableEffectInstantiator>();
    effects->effect = {{spark, true}, {spark, false}};
    o->SetActive(true);
    auto sparks = [this] {
        std::vector<glm::vec3> at;
        for (Transform* t : world().FindObjectsOfType<Transform>())
            if (t->gameObject()->name == "Spark(Clone)") at.push_back(t->position());
        return at;
    };
    // Nothing may appear by 0.75 s, and both effects must be there by 1.25 s.
    Step(3);
    EXPECT_TRUE(sparks().empty());
    Step(2);
    EXPECT_EQ(sparks().size(), 2u);
    // Hiding and showing twice more, with time enough for the delay each time, must leave the
    // count at two: the effects belong to the object's lifetime, not to each enable.
    for (int again = 0; again < 2; ++again) {
        o->SetActive(false);
        o->SetActive(true);
        Step(5);
    }
    const std::vector<glm::vec3> spawned = sparks();
    ASSERT_EQ(spawned.size(), 2u);
    // The entry marked true appears at the balloon's position, the one marked false at the origin.
    EXPECT_EQ(spawned[0], glm::vec3(3, 2, 0));
    EXPECT_EQ(spawned[1], glm::vec3(0));
}

TEST_F(VisualsTest, EventSpawnsAtItsPointAndRemovesItself) {
    auto flag = Template::Parse(Json::parse(R"({"name": "Flag"})"), "Flag");
    GameObject* point = Object("Point", {5, 1, 0});
    point->transform()->SetEulerAngles({0, 0, 45});
    GameObject* o = Object("Gate");
    auto* event = o->AddComponent<OnTrigger_EventInstantiator>();
    event->obj = flag;
    event->init_point = point->transform();
    // The raw pointer cannot tell that its object is gone; the Ref turns false once it is
    // destroyed.
    Ref<GameObject> gate(o);
    event->InitEvent();
    Step();
    EXPECT_FALSE(gate);
    GameObject* spawned = world().FindByPath("Flag(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform()->position(), glm::vec3(5, 1, 0));
    EXPECT_NEAR(spawned->transform()->eulerAngles().z, 45, 1e-3f);
}

TEST_F(VisualsTest, LevelCompleteEventCompletesTheLevelAndRemovesItself) {
    Start(0.1f);
    // The save file has to be written before the scene loads, since that start decides from it
    // whether this is a first run.
    ctx->WriteReturningPlayer();
    ctx->LoadScene(0);
    Step(2);
    GameObject* o = Object("Finish");
    auto* event = o->AddComponent<OnTrigger_EventInstantiator>();
    event->type = OnTrigger_EventInstantiator::EventType::LEVEL_COMPLETE;
    Ref<GameObject> finish(o);
    event->InitEvent();
    Step();
    EXPECT_FALSE(finish);
    // The listener is not there yet when the object has gone, and comes within the next 3 seconds,
    // so the completion must outlive the object that asked for it.
    EXPECT_EQ(world().FindObjectOfType<LevelCompleteEventListner>(), nullptr);
    EXPECT_TRUE(ctx->engine().AdvanceUntil(
        [this] { return world().FindObjectOfType<LevelCompleteEventListner>() != nullptr; }, 3));
}

TEST_F(VisualsTest, HiddenAgainCountsFromZero) {
    GameObject* o = Object("Hint");
    o->AddComponent<TimelyDisableRender>()->disableTime = 1;
    // Two frames count before the object is hidden and three after. Added up they would pass the
    // four frames of `disableTime`, so still being shown proves that the count began again.
    Step(2);
    o->SetActive(false);
    o->SetActive(true);
    Step(3);
    EXPECT_TRUE(o->activeSelf());
    Step();
    EXPECT_FALSE(o->activeSelf());
}

struct DriftCase {
    const char* state;
    bool global;
    glm::vec3 moved;  // after one second, on an object turned 90° about z
};

TEST_F(VisualsTest, DriftFollowsTheChosenAxis) {
    // Speed 2 for one second moves 2 units. The turn of 90° takes the object's own x to the
    // world's y, so own pos_X gives (0, 2, 0), and its own negative y to the world's x, so own
    // neg_Y gives (2, 0, 0). The z axis is not affected by the turn.
    const DriftCase cases[] = {
        {"pos_X", false, {0, 2, 0}}, {"pos_X", true, {2, 0, 0}},   {"neg_Y", false, {2, 0, 0}},
        {"neg_Y", true, {0, -2, 0}}, {"neg_Z", false, {0, 0, -2}},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.global ? " global" : " own"));
        // As a scene set-up writes it.
        auto cloudTemplate = Template::Parse(
            Json{{"name", "Cloud"},
                 {"transform", {{"position", {1, 1, 1}}, {"rotation", {0, 0, 90}}}},
                 {"components",
                  Json::array(
                      {{{"type", "MoveInDir"}, {"state", c.state}, {"global", c.global}, {"speed", 2}}})}},
            "Cloud");
        ASSERT_TRUE(cloudTemplate);
        GameObject* cloud = Instantiate(cloudTemplate);
        Step(4);
        const glm::vec3 moved = cloud->transform()->position() - glm::vec3(1, 1, 1);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-4f);
        EXPECT_NEAR(moved.z, c.moved.z, 1e-4f);
        Destroy(cloud);
    }
}

TEST_F(VisualsTest, SpinTurnsByItsSpeedEachPhysicsStep) {
    Start(0.02f);  // one physics step a frame
    GameObject* propeller = Object("Propeller");
    auto* spin = propeller->AddComponent<RotateAlways>();
    spin->speed = 10;
    spin->zRotation = true;
    Step(3);
    // The speed is degrees per physics step, not per second: three steps of 10 make 30. At speed 0
    // the angle reached is kept.
    EXPECT_NEAR(propeller->transform()->eulerAngles().z, 30, 1e-3f);
    spin->speed = 0;
    Step(3);
    EXPECT_NEAR(propeller->transform()->eulerAngles().z, 30, 1e-3f);
}

TEST_F(VisualsTest, FadeFillAndFlipBookStepEachFrame) {
    GameObject* ghost = Object("Ghost");
    ghost->AddComponent<SpriteRenderer>()->SetColor(Color::White());
    auto* fade = ghost->AddComponent<FadeColor>();
    fade->newCol = Color::Clear();
    fade->fadeTime = 2;  // half the rest in a quarter second

    GameObject* bar = Object("Bar");
    RectTransform::Ensure(*bar);
    auto* image = bar->AddComponent<Image>();
    image->SetFillAmount(0.85f);
    bar->AddComponent<FillSpriteInTime>();

    GameObject* flip = Object("Flip");
    RectTransform::Ensure(*flip);
    auto* page = flip->AddComponent<Image>();
    auto* book = flip->AddComponent<UIImageAnimation>();
    // The pictures differ in size so that the page's size also shows which one is up.
    book->img = {Sprite::FromPixels(PixelBuffer(10, 10)), Sprite::FromPixels(PixelBuffer(20, 30))};

    Step();
    // The fade covers 2 × 0.25 = half of what remains each frame: alpha 1, then 0.5, then 0.25.
    // The fill gains 0.1 a frame, from 0.85 to 0.95, and is then held at 1 instead of reaching
    // 1.05.
    EXPECT_NEAR(ghost->GetComponent<SpriteRenderer>()->color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(image->fillAmount(), 0.95f, 1e-5f);
    EXPECT_EQ(page->sprite(), book->img[1]);  // the first frame already shows the second picture
    EXPECT_EQ(static_cast<RectTransform*>(flip->transform())->sizeDelta(), glm::vec2(20, 30));
    Step();
    EXPECT_NEAR(ghost->GetComponent<SpriteRenderer>()->color().a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    Step();
    EXPECT_EQ(page->sprite(), book->img[1]);  // 0.1 s per picture, so one a frame here
    EXPECT_EQ(static_cast<RectTransform*>(flip->transform())->sizeDelta(), glm::vec2(20, 30));
}

TEST_F(VisualsTest, ClickEventRemovesItsObjectAfterTheDelay) {
    GameObject* o = Object("Popup");
    Ref<GameObject> popup(o);
    o->AddComponent<CommonOnClickEvents>()->DestroyAfterDelay(1);
    // Three frames are 0.75 s, before the delay of 1 has run out; two more reach 1.25 s, past it,
    // without fixing the exact frame of removal.
    Step(3);
    EXPECT_TRUE(popup);
    Step(2);
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace tamsolo::test
