/*
 * Plays touches, typed text and keys into a headless UI and checks how scroll views, sliders,
 * images and text fields respond. The three fixtures here build their widget in SetUp and run one
 * frame before the test body starts. The slider and field templates send their events to a
 * Recorder, so those tests can check what was reported as well as the resulting state.
 */
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// The sideways view of the fixture.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = SidewaysView(canvas, {0, 0});
        // The strip is 1800 wide in a 600-wide view, so x runs from 0 at the left end to 600 -
        // 1800 = -1200 at the right end.
        content = scroll->content.get();
        host->Step();
    }
    float x() const { return content->anchoredPosition().x; }
    /// Runs frames until the content has not moved for a while; the seconds that took.
    float Settle(float limit = 10) {
        float waited = 0, still = 0;
        // Any movement puts `still` back to 0, so a short pause does not end the wait; it takes
        // half a second of unbroken rest, or the limit.
        while (waited < limit && still < 0.5f) {
            float before = x();
            host->Step();
            waited += host->frameTime();
            still = x() == before ? still + host->frameTime() : 0;
        }
        // Leaves the time up to the last movement: 1.3 s waited with 0.5 s still gives 0.8.
        return waited - still;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, AFlickCoastsThenStopsAndTheFrameGoesQuiet) {
    host->Drag({{1100, 540}, {900, 540}}, 0.1f);  // 200 units in 0.1 s, released while moving
    const float atRelease = x();
    host->Step(10);
    EXPECT_LT(x(), atRelease - 50) << "inertia carries it on";
    Settle();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    EXPECT_GE(x(), -1200.0f);
    EXPECT_LE(x(), 0.0f);
    // Read after the view has come to rest, so a later change could come only from idle frames.
    const uint64_t version = host->world().changeVersion();
    host->Step(30);
    EXPECT_EQ(host->world().changeVersion(), version) << "a settled view must not keep redrawing";
}

TEST_F(ScrollTest, PulledPastAnEndItGivesLessThenSpringsBackExactly) {
    struct Case {
        const char* name;
        ScrollRect::MovementType type;
        float dragBy;  // from the left end: positive pulls the start into view
        float wantEnd;
    };
    for (const Case& c : {Case{"elastic start", ScrollRect::MovementType::Elastic, 300, 0},
                          Case{"elastic end", ScrollRect::MovementType::Elastic, -1500, -1200},
                          Case{"clamped start", ScrollRect::MovementType::Clamped, 300, 0}}) {
        SCOPED_TRACE(c.name);
        scroll->movementType = c.type;
        // The cases share one view, so each starts again from the left end.
        scroll->SetHorizontalNormalizedPosition(0);
        host->Step();
        host->TouchDown({960, 540});
        host->TouchMove({960 + 20 * (c.dragBy > 0 ? 1.0f : -1.0f), 540});
        host->TouchMove({960 + c.dragBy, 540});
        // How far the content lies beyond its end while the finger is still down. For the elastic
        // start, a drag of 300 must leave it off 0 by less than 150.
        const float pulled = x() - c.wantEnd;
        if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_EQ(pulled, 0);
        } else {
            EXPECT_NE(pulled, 0);
            EXPECT_LT(std::abs(pulled), std::abs(c.dragBy) / 2)
                << "past the end it follows less than the finger";
        }
        host->TouchUp({960 + c.dragBy, 540});
        EXPECT_LT(Settle(), 1.5f);
        EXPECT_NEAR(x(), c.wantEnd, 1e-3f);
    }
}

TEST_F(ScrollTest, NormalizedPositionMapsTheEnds) {
    // The content begins at 0, so starting with 1 makes each set a real move; 0.25 must land on
    // -300.
    for (float n : {1.0f, 0.25f, 0.0f}) {
        scroll->SetHorizontalNormalizedPosition(n);
        EXPECT_NEAR(x(), -1200 * n, 0.01f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), n, 1e-4f);
    }
}

TEST_F(UiTest, SetNativeSizeTakesTheSpritePixelsAndFixesTheAnchors) {
    Image* image = Box(canvas, "Picture", {0, 0}, {10, 10});
    // Pulls the maximum anchor away from the minimum, so the size depends on the parent until
    // SetNativeSize brings the two together again.
    RT(image->gameObject())->SetAnchorMax({1, 1});
    PixelBuffer pixels(64, 32);
    image->SetSprite(Sprite::FromPixels(pixels));
    image->SetNativeSize();
    EXPECT_EQ(RT(image->gameObject())->anchorMax(), RT(image->gameObject())->anchorMin());
    EXPECT_TRUE(Near(RT(image->gameObject())->size(), {64, 32}));
    image->SetSprite(Sprite::FromPixels(pixels, 200));  // twice as dense: half the size
    image->SetNativeSize();
    EXPECT_TRUE(Near(RT(image->gameObject())->size(), {32, 16}));
}

class GateTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Comes before the spawn because the template itself carries the Recorder that is looked
        // up below.
        Recorder::Register();
        gate = host->Spawn("UI/Gate", canvas);
        ASSERT_NE(gate, nullptr);
        slider = gate->GetComponent<Slider>();
        calls = &gate->GetComponent<Recorder>()->calls;
        host->Step();
    }
    // The track runs over 520 units from canvas x -260; the handle starts at its left end.
    static glm::vec2 Track(float fraction) { return Design({-260 + 520 * fraction, 0}); }
    GameObject* gate = nullptr;
    Slider* slider = nullptr;
    std::vector<std::string>* calls = nullptr;
};

// The slider runs from 0 to 125. The 10-pixel grab offset is kept during the drag, so mid-track
// plus 10 still reads as fraction 0.5, which is 62.5.
TEST_F(GateTest, DraggingTheHandleStopsAtTheLimitsAndReportsEachNewValue) {
    host->TouchDown(Track(0) + glm::vec2(10, 0));  // off the handle's centre: no jump
    EXPECT_EQ(slider->value(), 0);
    host->TouchMove(Track(0.5f) + glm::vec2(10, 0));
    EXPECT_EQ(slider->value(), 63);  // 62.5 rounded
    host->TouchMove(Track(1.4f));
    EXPECT_EQ(slider->value(), 125);
    // The value is already at its limit, so moving further out must not report 125 again.
    host->TouchMove(Track(2.0f));
    host->TouchUp(Track(2.0f));
    EXPECT_EQ(*calls, (std::vector<std::string>{"Value:63", "Value:125"}));
    // The handle followed: its centre is at the track's right end.
    EXPECT_NEAR(RT(gate->Find("Track/Handle"))->WorldRect().center().x, 960 + 260, 0.01f);
    EXPECT_NEAR(RT(gate->Find("Track/Fill"))->WorldRect().width, 520, 0.01f);
}

TEST_F(GateTest, PressingTheTrackJumpsAndValuesAreClampedAndRounded) {
    host->TouchDown(Track(0.2f));
    host->TouchUp(Track(0.2f));
    EXPECT_EQ(slider->value(), 25);
    struct Case {
        float set;
        float want;
    };
    // Two values lie outside the range and two on either side of a half. The last case leaves the
    // slider at 4, which the unchanged check below depends on.
    for (const Case& c : {Case{200, 125}, Case{-5, 0}, Case{3.4f, 3}, Case{3.6f, 4}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.want) << c.set;
    }
    calls->clear();
    slider->SetValue(4);  // unchanged
    slider->SetValueWithoutNotify(90);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(slider->value(), 90);

    slider->SetInteractable(false);
    // Would end at 13 (12.5 rounded) if the slider still took touches.
    host->Drag({Track(0.9f), Track(0.1f)}, 0.2f);
    EXPECT_EQ(slider->value(), 90);
}

class FieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Recorder::Register();
        field = host->Spawn("UI/Field", canvas);
        ASSERT_NE(field, nullptr);
        input = field->GetComponent<InputField>();
        calls = &field->GetComponent<Recorder>()->calls;
        host->Step();
    }
    GameObject* field = nullptr;
    InputField* input = nullptr;
    std::vector<std::string>* calls = nullptr;
};

TEST_F(FieldTest, TypingFillsTheFieldUpToItsLimitAndReturnEndsTheEdit) {
    host->TypeText("ignored");  // not focused yet
    EXPECT_EQ(input->text(), "");
    ASSERT_TRUE(host->Click("Canvas/Field(Clone)"));
    EXPECT_TRUE(input->isFocused());
    EXPECT_TRUE(Input::textInputWanted());
    host->TypeText("Zoë ");
    // "Zoë " has used four of the eight letters, so "Appl" fits and the rest is dropped, with one
    // event for the whole piece.
    host->TypeText("Appleby");
    EXPECT_EQ(input->text(), "Zoë Appl") << "eight characters, counted as letters not bytes";
    EXPECT_EQ(field->Find("Label")->GetComponent<Text>()->text(), "Zoë Appl");
    EXPECT_FALSE(field->Find("Hint")->GetComponent<Text>()->enabled());
    host->PressKey(KeyCode::Backspace);
    host->PressKey(KeyCode::Backspace);
    EXPECT_EQ(input->text(), "Zoë Ap");
    // Adds "Bump" but no further "Said", since ending the edit does not change the text.
    host->PressKey(KeyCode::Return);
    EXPECT_FALSE(input->isFocused());
    EXPECT_FALSE(Input::textInputWanted());
    EXPECT_EQ(*calls, (std::vector<std::string>{"Said:Zoë ", "Said:Zoë Appl", "Said:Zoë App", "Said:Zoë Ap",
                                                "Bump"}));
    host->TypeText("x");
    EXPECT_EQ(input->text(), "Zoë Ap");
}

TEST_F(FieldTest, APressElsewhereEndsTheEditAndNumberFieldsTakeOnlyNumbers) {
    input->SetContentType(InputField::ContentType::IntegerNumber);
    ASSERT_TRUE(host->Click("Canvas/Field(Clone)"));
    // The minus counts at the front only: 'a', the second '-' and '.' are dropped.
    host->TypeText("-1a2-3.");
    EXPECT_EQ(input->text(), "-123");
    calls->clear();
    host->Tap({100, 100});
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(*calls, (std::vector<std::string>{"Bump"}));
}

}  // namespace
}  // namespace tamsolo::test
