/*
 * Tests a desktop bridge that answers Android-style calls by class, method and field name. A send
 * intent is built through the bridge, may be wrapped in a chooser, and goes to startActivity; a
 * plain-text one ends as a mailto link for an opener and as text for a clipboard function. The
 * fixture supplies both functions and records what they receive, so nothing leaves the test.
 * Percent encoding and the clipboard's behaviour without a window are tested separately.
 */
#include "platform/sdk/desktop_android_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/application.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

struct EncodeCase {
    const char* text;
    const char* encoded;
};

class PercentEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeTest, LeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(DesktopAndroidBridge::PercentEncode(GetParam().text), GetParam().encoded);
}

// Encoding works on the bytes of the UTF-8 text, so "ü" gives the two groups %C3%BC. A lone line
// feed becomes %0D%0A, as mail links expect, while an existing CR LF pair is not doubled. A space
// is %20, since a plus sign would stand for itself in a mail link.
INSTANTIATE_TEST_SUITE_P(
    Texts, PercentEncodeTest,
    ::testing::Values(EncodeCase{"", ""}, EncodeCase{"Az09-._~", "Az09-._~"}, EncodeCase{"a b", "a%20b"},
                      EncodeCase{"a+b", "a%2Bb"}, EncodeCase{"x&body=y", "x%26body%3Dy"},
                      EncodeCase{"?#%", "%3F%23%25"}, EncodeCase{"line\nnext", "line%0D%0Anext"},
                      EncodeCase{"crlf\r\nonce", "crlf%0D%0Aonce"}, EncodeCase{"\n\n", "%0D%0A%0D%0A"},
                      EncodeCase{"Grüße", "Gr%C3%BC%C3%9Fe"}, EncodeCase{"🙂", "%F0%9F%99%82"},
                      EncodeCase{"https://x.example/a?b=1", "https%3A%2F%2Fx.example%2Fa%3Fb%3D1"}));

/// Runs the plain-text share as an Android app would hand it over, recording the link and clipboard.
class DesktopBridgeTest : public ::testing::Test {
protected:
    test::QuietWorld world;  // the log is a world's

    JavaValue Field(const char* name) { return bridge.GetStaticField("android.content.Intent", name); }
    // The type is passed in so that a test can also build a send the desktop refuses. Action and
    // extra keys are read through Field, which puts the bridge's constants under test along with
    // its setters.
    JavaObject SendIntent(const std::string& type, const std::string& subject, const std::string& text) {
        JavaObject intent = bridge.NewObject("android.content.Intent", {});
        bridge.CallMethod(intent, "setAction", {Field("ACTION_SEND")});
        bridge.CallMethod(intent, "setType", {type});
        bridge.CallMethod(intent, "putExtra", {Field("EXTRA_SUBJECT"), subject});
        bridge.CallMethod(intent, "putExtra", {Field("EXTRA_TEXT"), text});
        return intent;
    }

    std::vector<std::string> links;
    std::vector<std::string> clipboard;
    // Read each time the opener runs, so a test can change it after the bridge has been built.
    bool openerWorks = true;
    // Declared last because its callbacks use the members above: they are built before it and
    // destroyed after it.
    DesktopAndroidBridge bridge{[this](const std::string& link) {
                                    links.push_back(link);
                                    return openerWorks;
                                },
                                [this](const std::string& text) {
                                    clipboard.push_back(text);
                                    return true;
                                }};
};

TEST_F(DesktopBridgeTest, ChooserOfAPlainTextSendOpensAMailLinkAndFillsTheClipboard) {
    const std::string text = "Hey! Try this & that?\nCheers\n\nhttps://example.org/app?id=1#top";
    JavaObject chooser = std::get<JavaObject>(
        bridge.CallStaticMethod("android.content.Intent", "createChooser",
                                {SendIntent("text/plain", "Kids App - Learn", text), "Share it"}));
    ASSERT_TRUE(chooser);
    bridge.CallMethod(bridge.CurrentActivity(), "startActivity", {chooser});

    ASSERT_EQ(links.size(), 1u);
    // The "&" inside the text turns into %26, so the one literal "&" separates subject from body.
    // The single line break gives one %0D%0A and the blank line gives two. No recipient stands
    // before the "?".
    EXPECT_EQ(links[0],
              "mailto:?subject=Kids%20App%20-%20Learn&body=Hey%21%20Try%20this%20%26%20that%3F%0D%0ACheers%"
              "0D%0A%0D%0A"
              "https%3A%2F%2Fexample.org%2Fapp%3Fid%3D1%23top");
    EXPECT_TRUE(Application::IsOpenableLink(links[0]));
    // The clipboard gets the text as it was passed in, without the subject and without any
    // encoding.
    EXPECT_EQ(clipboard, std::vector<std::string>{text});
}

TEST_F(DesktopBridgeTest, ASendStartedWithoutAChooserWorksTooAndSettersAnswerWithTheIntent) {
    JavaObject intent = SendIntent("text/plain", "s", "t");
    // Java setters of this kind return the intent itself so that calls can be chained; the
    // comparison checks for the same object.
    EXPECT_EQ(std::get<JavaObject>(bridge.CallMethod(intent, "setType", {std::string("text/plain")})),
              intent);
    bridge.CallMethod(bridge.CurrentActivity(), "startActivity", {intent});
    EXPECT_EQ(links, std::vector<std::string>{"mailto:?subject=s&body=t"});
}

TEST_F(DesktopBridgeTest, AFailedOpenerStillLeavesTheTextOnTheClipboard) {
    openerWorks = false;
    Log::Capture log;
    bridge.CallMethod(bridge.CurrentActivity(), "startActivity", {SendIntent("text/plain", "s", "t")});
    EXPECT_EQ(clipboard, std::vector<std::string>{"t"});
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u);
}

TEST_F(DesktopBridgeTest, AnythingElseIsAWarningAndAnEmptyAnswer) {
    Log::Capture log;
    EXPECT_FALSE(bridge.NewObject("android.net.Uri", {}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Field("EXTRA_STREAM")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        bridge.CallMethod(JavaObject(), "setAction", {std::string("x")})));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        bridge.CallStaticMethod("android.content.Intent", "createChooser", {std::string("no intent"), 1})));
    // An image send cannot be carried out on the desktop: nothing is opened.
    bridge.CallMethod(bridge.CurrentActivity(), "startActivity", {SendIntent("image/png", "s", "t")});
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(clipboard.empty());
    // One for each refusal: the unknown class, the unknown field, the call on a null object, the
    // chooser without an intent and the image send. Building the image intent adds none, because
    // its type matters only once it is started.
    EXPECT_EQ(log.Count(Log::Level::Warning), 5u);
    EXPECT_FALSE(bridge.IsEditor());
}

TEST(DesktopClipboard, WithoutAWindowTheTextGoesToTheLogInstead) {
    test::QuietWorld world;  // the log is a world's
    Log::Capture log;
    // False says that the text reached no clipboard; the log line still carries it.
    EXPECT_FALSE(DesktopAndroidBridge::SystemClipboard("share me"));
    EXPECT_TRUE(log.Contains("share me", Log::Level::Info));
}

}  // namespace
}  // namespace tamsolo
