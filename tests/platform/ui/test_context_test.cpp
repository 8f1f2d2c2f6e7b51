/*
 * Tests the helpers that other tests drive the interface with: clicking by path, expecting a
 * state, waiting for it and running a text script. Several of these tests provoke a failure on
 * purpose, so they wrap the call in EXPECT_NONFATAL_FAILURE, which takes exactly one failure
 * containing the given text and keeps it from failing the test itself. The scene from SetUp offers
 * one object for each reason a click can be refused, and the clicks string shows which buttons
 * really fired.
 */
#include <gtest/gtest-spi.h>

#include "platform/ui/button.h"
#include "tests/support/test_context.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

/// A panel with a button "Play", a hidden button "Close", a button that is not interactable, a picture
/// that takes no press, and "Later", which shows itself half a second after the start.
class ContextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* panel = Place(canvas, "Panel", {0, 0}, {1200, 800});
        auto button = [&](const char* name, glm::vec2 at) {
            Button* b = Box(panel, name, at, {200, 100})->gameObject()->AddComponent<Button>();
            // The listener outlives this call of the lambda, so it copies the name pointer; the
            // names are literals and stay valid. Clicks are joined by spaces, so two on Play read
            // "Play Play".
            b->onClick.AddListener([this, name] { clicks += std::string(clicks.empty() ? "" : " ") + name; });
            return b;
        };
        button("Play", {-300, 0});
        button("Close", {300, 0})->gameObject()->SetActive(false);
        button("Locked", {0, 200})->SetInteractable(false);
        Box(panel, "Picture", {0, -200}, {200, 100});
        GameObject* sub = Place(panel, "Sub", {0, 0}, {10, 10});
        Place(sub, "Deep", {0, 0}, {10, 10});
        sub->SetActive(false);
        later = Box(canvas, "Later", {0, 450}, {100, 100})->gameObject();
        later->SetActive(false);
        // Taken from the world's own clock before the first frame, so the delay is counted in
        // simulated time and not in real time.
        showAt = host->world().time().unscaledTime + 0.5;
        host->world().AddSystem(FramePhase::Input, [this] {
            if (host->world().time().unscaledTime >= showAt) later->SetActive(true);
        });
        host->Step();
    }

    std::string clicks;
    GameObject* later = nullptr;
    double showAt = 0;
};

TEST_F(ContextTest, AClickThatCannotBeMadeSaysWhatWasThereAndPressesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Canvas/Panel/Ply",
         "no object at \"Canvas/Panel/Ply\"; \"Canvas/Panel\" holds Play, Close (hidden), Locked, Picture, "
         "Sub (hidden)"},
        {"Canvas/Panel/Sub/Deep/Deeper", "\"Canvas/Panel/Sub/Deep\" holds nothing"},
        {"Menu/Play", "no object at \"Menu/Play\"; the scene's top holds Canvas"},
        {"Canvas/Panel/Close", "\"Canvas/Panel/Close\" is not shown: it is hidden"},
        {"Canvas/Panel/Sub/Deep", "is not shown: it is under the hidden \"Canvas/Panel/Sub\""},
        {"Canvas/Panel/Locked", "\"Canvas/Panel/Locked\" is not interactable"},
        {"Canvas/Panel/Picture", "\"Canvas/Panel/Picture\" takes no press"},
    };
    for (auto [path, want] : cases) {
        const std::string why = host->driver().Click(path);
        // The wanted text may be just a part of the message, which is why some cases leave out its
        // beginning.
        EXPECT_NE(why.find(want), std::string::npos) << path << " gave: " << why;
        // A refused click must leave no input queued. The frames run after the loop would
        // otherwise deliver it, and the empty clicks string shows that nothing arrived.
        EXPECT_TRUE(host->input().idle()) << path;
    }
    host->RunInput();
    EXPECT_EQ(clicks, "");
}

TEST_F(ContextTest, AFailedActionFailsTheTestWhereItWasCalledAndStopsIt) {
    TestContext ctx(*host);
    bool stopped = false;
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                // The failed action both records a failure and throws. The exception is caught
                // inside the statement because one that escaped would skip the macro's check of
                // the recorded failure.
                ctx.Click("Canvas/Panel/Ply");
            } catch (const std::exception&) {
                stopped = true;
            }
        },
        "\"Canvas/Panel\" holds Play");
    EXPECT_TRUE(stopped);
    // An expectation that does not hold fails the test but lets it go on.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ctx.Expect("Canvas/Panel/Close", Active)), "it is hidden");
}

TEST_F(ContextTest, PathsAreReadUnderTheReferenceUnlessTheyStartWithASlash) {
    TestContext ctx(*host);
    ctx.SetRef("Canvas/Panel");
    ctx.Click("Play");
    EXPECT_EQ(clicks, "Play");
    EXPECT_TRUE(ctx.Expect("/Canvas", Active));
    EXPECT_TRUE(ctx.Expect("Canvas", Gone));  // read as Canvas/Panel/Canvas
    ctx.SetRef("Sub");                        // nests
    EXPECT_EQ(ctx.ref(), "Canvas/Panel/Sub");
    EXPECT_EQ(ctx.Find("Deep"), host->Find("Canvas/Panel/Sub/Deep"));
    // The leading slash sets the reference back to the scene's top, so the next path is read in
    // full again.
    ctx.SetRef("/");
    EXPECT_EQ(ctx.Find("Canvas/Panel"), host->Find("Canvas/Panel"));
}

TEST_F(ContextTest, WaitForRunsFramesUntilTheStateAndOtherwiseFailsWithTheReason) {
    TestContext ctx(*host);
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                // Must be shorter than the half second after which Later appears, or the wait
                // would succeed.
                ctx.WaitFor("Canvas/Later", Active, 0.2f);
            } catch (const std::exception&) {
            }
        },
        "waited 0.2 s in vain: \"Canvas/Later\" is not shown");
    ctx.WaitFor("Canvas/Later", Active, 1);
    const double now = host->world().time().unscaledTime;
    EXPECT_GE(now, showAt);
    // The wait may end at most two frames after the due time, so it has to look at the state as it
    // goes and not sit out its full second.
    EXPECT_LT(now, showAt + 2 * host->frameTime());
    ctx.WaitFor("Canvas/Later", Active, 1);  // already so: no frame
    EXPECT_EQ(host->world().time().unscaledTime, now);
}

TEST_F(ContextTest, AScriptAndTheContextTakeTheSameFramesForTheSameSteps) {
    // A click is pressed, released and followed by one frame, so what it started has run once.
    TestContext ctx(*host);
    const uint64_t start = host->world().time().frameCount;
    ctx.Click("Canvas/Panel/Play");
    // Counted as one frame for the press, one for the release and one after it.
    EXPECT_EQ(host->world().time().frameCount - start, 3u);
    ctx.Tap(Design({-300, 0}));
    ctx.WaitSeconds(0.1f);
    ctx.WaitFor("Canvas/Later", Active);
    const uint64_t byContext = host->world().time().frameCount - start;
    const std::string clicksByContext = clicks;

    // Builds a new host with its clock and the hidden Later as at the beginning, so both runs
    // start alike. The earlier context belongs to the host that is now gone, hence the second one.
    SetUp();
    // SetUp does not empty this string, and the clicks of the first run would stay in front.
    clicks.clear();
    TestContext again(*host);
    const uint64_t scriptStart = host->world().time().frameCount;
    // The tap at 660 540 is the point that Design({-300, 0}) gave above. The ref and expect lines
    // have no counterpart in the first run, so the frame counts agree only if those two take no
    // frame.
    again.RunScript(
        "click Canvas/Panel/Play\n"
        "ref Canvas\n"
        "tap 660 540\n"
        "wait 0.1\n"
        "waitfor Later active\n"
        "expect Panel/Play active\n");
    EXPECT_EQ(host->world().time().frameCount - scriptStart, byContext);
    EXPECT_EQ(clicks, clicksByContext);
    EXPECT_EQ(clicks, "Play Play");
}

}  // namespace
}  // namespace tamsolo::test
