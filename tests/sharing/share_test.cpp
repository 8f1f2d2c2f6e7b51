/*
 * Presses the share button in a headless world and checks which Android calls go out, how many
 * presses are counted and when the button is free again. A recording bridge takes the place of
 * Android and turns calls into lines of text, while counted presses are read back from the log. A
 * share keeps isProcessing set until a frame finds the app focused, so the tests steer it by
 * sending focus changes and stepping frames in a chosen order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/headless_host.h"
#include "platform/sdk/desktop_android_bridge.h"
#include "platform/services/application.h"
#include "sharing/native_android_share_to_particular_app.h"
#include "sharing/register_sharing_types.h"

namespace tamsolo::test {
namespace {

/// Writes every bridged call as one line; objects are named by what made them.
class RecordingBridge : public AndroidBridge {
public:
    JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) override {
        calls.push_back("new " + className + Args(args));
        return Object("intent");
    }
    JavaValue GetStaticField(const std::string& className, const std::string& field) override {
        calls.push_back("get " + className + "." + field);
        // The angle brackets mark a field's value; Args leaves such text unquoted, so it cannot be
        // mistaken for a plain string argument.
        return "<" + field + ">";
    }
    JavaValue CallMethod(const JavaObject& target, const std::string& method,
                         const std::vector<JavaValue>& args) override {
        calls.push_back(Name(target) + "." + method + Args(args));
        return {};
    }
    JavaValue CallStaticMethod(const std::string& className, const std::string& method,
                               const std::vector<JavaValue>& args) override {
        calls.push_back("static " + className + "." + method + Args(args));
        return Object("chooser");
    }
    JavaObject CurrentActivity() override {
        calls.push_back("current activity");
        return Object("activity");
    }
    bool IsEditor() const override { return editor; }

    std::vector<std::string> calls;
    bool editor = false;

private:
    JavaObject Object(const std::string& label) {
        // The label travels inside the handle, so Name can read it back when the object later
        // appears as a target or an argument.
        return JavaObject(this, std::make_shared<std::string>(label));
    }
    std::string Name(const JavaObject& o) const {
        auto* label = o.As<std::string>(this);
        return label ? *label : "null";
    }
    // Strings and objects are written out; an argument of another kind leaves its place between
    // the commas blank.
    std::string Args(const std::vector<JavaValue>& args) const {
        std::string out = "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) out += ", ";
            if (auto* s = std::get_if<std::string>(&args[i]))
                out += s->front() == '<' ? *s : "\"" + *s + "\"";
            if (auto* o = std::get_if<JavaObject>(&args[i])) out += Name(*o);
        }
        return out + ")";
    }
};

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<HeadlessHost>();
        RegisterSharingTypes();
        // The fixture keeps its own pointer to the installed bridge, so tests can read the calls
        // the button made.
        bridge = std::make_shared<RecordingBridge>();
        AndroidBridge::Install(bridge);
        GameManager::Reachability() = [] { return true; };
        app = host->world().CreateObject("App");
        app->AddComponent<GameManager>();
        app->AddComponent<Toolbox>();
        share = host->world().CreateObject("ShareButton")->AddComponent<NativeAndroidShareToParticularApp>();
    }
    void TearDown() override { host.reset(); }
    /// The design events the app's GameManager wrote for share presses.
    size_t SharePressesCounted() const {
        const std::string line =
            std::string(GameManager::LogPrefix) + "AnalyticEvent_Design = (Pressed_Share)";
        return static_cast<size_t>(std::count_if(host->log().Lines().begin(), host->log().Lines().end(),
                                                 [&](const Log::Line& l) { return l.text == line; }));
    }
    // Counts startActivity calls, because building a chooser does not yet show a sheet.
    size_t SheetsOpened() const {
        return static_cast<size_t>(
            std::count_if(bridge->calls.begin(), bridge->calls.end(),
                          [](const std::string& c) { return c.find("startActivity") != std::string::npos; }));
    }

    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<RecordingBridge> bridge;
    GameObject* app = nullptr;
    NativeAndroidShareToParticularApp* share = nullptr;
};

TEST_F(ShareTest, PressHandsThePlainTextSendToTheChooserInOrder) {
    share->msgTitle = "Subject";
    share->msgText = "Body";
    share->ShareText();
    // Comparing the whole list fixes the order and also rules out extra calls.
    EXPECT_EQ(bridge->calls,
              (std::vector<std::string>{
                  "new android.content.Intent()", "get android.content.Intent.ACTION_SEND",
                  "intent.setAction(<ACTION_SEND>)", "intent.setType(\"text/plain\")",
                  "get android.content.Intent.EXTRA_SUBJECT", "intent.putExtra(<EXTRA_SUBJECT>, \"Subject\")",
                  "get android.content.Intent.EXTRA_TEXT", "intent.putExtra(<EXTRA_TEXT>, \"Body\")",
                  "current activity",
                  "static android.content.Intent.createChooser(intent, \"Share your high score\")",
                  "activity.startActivity(chooser)"}));
    EXPECT_EQ(SharePressesCounted(), 1u);
}

// A press is counted even when the button is busy: three presses give three events but one sheet.
TEST_F(ShareTest, PressesWhileSharingOnlyCountUntilFocusComesBack) {
    share->ShareText();
    host->world().SendApplicationFocus(false);  // the sheet comes up over the app
    share->ShareText();
    // Ten frames without focus show that time alone does not free the button.
    host->Step(10);
    share->ShareText();
    EXPECT_EQ(SheetsOpened(), 1u);
    EXPECT_EQ(SharePressesCounted(), 3u);
    EXPECT_TRUE(share->isProcessing);

    host->world().SendApplicationFocus(true);
    EXPECT_TRUE(share->isProcessing);  // checked on the next frame
    host->Step();
    EXPECT_FALSE(share->isProcessing);
    share->ShareText();
    EXPECT_EQ(SheetsOpened(), 2u);
}

// Focus never leaves here, so one frame is enough to free the button. The second press comes
// before that frame and is counted without a sheet; the third comes after it and opens one.
TEST_F(ShareTest, WithFocusStillThereTheRoutineEndsAtTheFirstCheck) {
    host->world().SendApplicationFocus(true);
    share->ShareText();
    EXPECT_TRUE(share->isProcessing);  // not in the frame of the press
    share->ShareText();
    host->Step();
    EXPECT_FALSE(share->isProcessing);
    share->ShareText();
    EXPECT_EQ(SheetsOpened(), 2u);
    EXPECT_EQ(SharePressesCounted(), 3u);
}

// The grown-ups screen is opened again and again while the window keeps its focus: each new button knows
// the focus it is made with, so its first share ends at the first check; made without focus, it waits.
struct MadeWithCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool focused;
};

class ShareMadeWithFocusTest : public ShareTest, public ::testing::WithParamInterface<MadeWithCase> {};

TEST_P(ShareMadeWithFocusTest, AButtonKnowsTheFocusItIsMadeWith) {
    // Sent before the new button exists, so the button cannot learn the focus from this message
    // and must take up the current state when it is made.
    host->world().SendApplicationFocus(GetParam().focused);
    Destroy(share->gameObject());
    host->Step();
    share = host->world().CreateObject("ShareButton")->AddComponent<NativeAndroidShareToParticularApp>();
    share->ShareText();
    host->Step();
    share->ShareText();
    // With focus, the first share ended in the step and the second press opened another sheet.
    // Without it, the first is still waiting and the second press is only counted.
    EXPECT_EQ(SheetsOpened(), GetParam().focused ? 2u : 1u);
    host->world().SendApplicationFocus(true);
    host->Step();
    share->ShareText();
    // Focus is now there in both cases, so the step ends the pending share and this press adds one
    // sheet.
    EXPECT_EQ(SheetsOpened(), GetParam().focused ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Focus, ShareMadeWithFocusTest,
                         ::testing::Values(MadeWithCase{"Focused", true}, MadeWithCase{"Unfocused", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShareTest, InsideTheEditorNoAndroidCallIsMade) {
    // Turns off the Android calls but not the flow around them: the press is still counted and the
    // button still waits for focus.
    bridge->editor = true;
    share->ShareText();
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_EQ(SharePressesCounted(), 1u);
    EXPECT_TRUE(share->isProcessing);
    host->world().SendApplicationFocus(true);
    host->Step();
    EXPECT_FALSE(share->isProcessing);
}

TEST_F(ShareTest, HidingTheButtonMidShareDoesNotLeaveItBusy) {
    share->ShareText();
    // No frame runs between hiding and showing, so the busy flag must be cleared by the switch
    // itself and not by the focus check.
    share->gameObject()->SetActive(false);
    share->gameObject()->SetActive(true);
    EXPECT_FALSE(share->isProcessing);
    share->ShareText();
    EXPECT_EQ(SheetsOpened(), 2u);
}

TEST_F(ShareTest, WithoutAGameManagerTheShareStillGoesOut) {
    // Takes the Toolbox away as well, since both components sit on this object.
    Destroy(app);
    host->Step();
    share->ShareText();
    EXPECT_EQ(SheetsOpened(), 1u);
}

TEST_F(ShareTest, OnTheDesktopAPressOpensTheMailLinkWithTheShareText) {
    std::vector<std::string> links;
    std::vector<std::string> copied;
    // Replaces the recording bridge. Both callbacks return true, which reports the link as opened
    // and the text as copied.
    AndroidBridge::Install(std::make_shared<DesktopAndroidBridge>(
        [&](const std::string& link) {
            links.push_back(link);
            return true;
        },
        [&](const std::string& text) {
            copied.push_back(text);
            return true;
        }));
    share->ShareText();
    ASSERT_EQ(links.size(), 1u);
    // The test sets neither title nor text, so these are the component's defaults,
    // percent-encoded: a space becomes %20 and a line break %0D%0A.
    EXPECT_EQ(
        links[0],
        "mailto:?subject=Tamsolo%20Academy%20-%20Kids%20Early%20Learning"
        "&body=Hey%21%20Checkout%20this%20amazing%20Kids%20Early%20Learning%20App.%20Get%20it%20from%20the%20"
        "link%20below.%20%0D%0ACheers%0D%0A%0D%0Ahttps%3A%2F%2Ftamsolo.example%2Fstore%2Facademy");
    EXPECT_TRUE(Application::IsOpenableLink(links[0]));
    // The copied text is the raw message, not its encoded form, and it is copied once.
    EXPECT_EQ(copied, std::vector<std::string>{share->msgText});
}

}  // namespace
}  // namespace tamsolo::test
