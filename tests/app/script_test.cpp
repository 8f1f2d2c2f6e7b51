/*
 * Checks two parsers, one for UI scripts and one for the app's command line. Both return a result
 * that tests false when the input is refused, and put the reason into an error string. Each gets
 * one long valid input whose fields are read back, and a table of bad inputs.
 */
#include "platform/ui/ui_script.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace tamsolo {
namespace {

TEST(ScriptTest, ReadsEveryStepKindAndSkipsComments) {
    std::string error;
    auto steps = ParseScript(
        "# a first start\n"
        "wait 1.5\n"
        "click Popup-Msg(Clone)/Panel/Close   # the consent\n"
        "\n"
        "tap 960 540\n"
        "drag 100 200 300 400 500 600 2\n"
        "drag 1 2 3 4\n"
        "key Escape\n"
        "screenshot menu.png\n"
        "expect MainMenu/Scroll gone\n"
        "expect MainMenu/TopBar/Stickers/Sticker0/Count text 12 stickers  \n"
        "ref MainMenu\n"
        "waitfor Scroll active 2.5\n"
        "waitfor /Popup-Msg(Clone) gone\n"
        "quit\n",
        error);
    ASSERT_TRUE(steps) << error;
    // Of the fifteen lines, the comment and the blank one give no step, so the indices below run
    // from the wait at 0 to the quit at 12.
    ASSERT_EQ(steps->size(), 13u);
    EXPECT_FLOAT_EQ((*steps)[0].seconds, 1.5f);
    EXPECT_EQ((*steps)[1].text, "Popup-Msg(Clone)/Panel/Close");
    EXPECT_EQ((*steps)[1].line, 3);
    // Seven numbers are three points and a length in seconds. The next drag has an even count, so
    // no length, and gets 1 s.
    EXPECT_EQ((*steps)[3].points.size(), 3u);
    EXPECT_FLOAT_EQ((*steps)[3].seconds, 2.0f);
    EXPECT_FLOAT_EQ((*steps)[4].seconds, 1.0f);
    EXPECT_EQ((*steps)[7].expectation, ScriptStep::Expectation::Gone);
    EXPECT_EQ((*steps)[8].expectation, ScriptStep::Expectation::Text);
    // The value runs to the end of the line: its inner space stays and the two trailing ones go.
    EXPECT_EQ((*steps)[8].value, "12 stickers");
    EXPECT_EQ((*steps)[9].kind, ScriptStep::Kind::Ref);
    EXPECT_EQ((*steps)[9].text, "MainMenu");
    EXPECT_EQ((*steps)[10].kind, ScriptStep::Kind::WaitFor);
    EXPECT_EQ((*steps)[10].expectation, ScriptStep::Expectation::Active);
    EXPECT_FLOAT_EQ((*steps)[10].seconds, 2.5f);
    EXPECT_EQ((*steps)[11].expectation, ScriptStep::Expectation::Gone);
    EXPECT_FLOAT_EQ((*steps)[11].seconds, kDefaultWaitForSeconds);
    EXPECT_EQ((*steps)[12].kind, ScriptStep::Kind::Quit);
}

TEST(ScriptTest, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1: wait"},
        {"wait -1\n", "line 1: wait"},
        {"wait inf\n", "line 1: wait"},
        {"tap nan 3\n", "tap needs"},
        {"\n\nfly away\n", "line 3: unknown step"},
        {"drag 1 2 3\n", "two points"},
        {"tap 1\n", "tap needs"},
        {"expect A maybe\n", "expect takes"},
        {"screenshot ../x.png\n", "without folders"},
        {"screenshot x.jpg\n", ".png"},
        {"quit now\n", "quit takes"},
        {"waitfor A\n", "waitfor needs"},
        {"waitfor A shown\n", "waitfor needs"},
        {"waitfor A gone 0\n", "waitfor needs"},
        {"waitfor A gone 1 2\n", "waitfor needs"},
        {"ref\n", "ref needs"},
    };
    for (auto [text, expected] : cases) {
        // Fresh for each case, so that an earlier message cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

TEST(OptionsTest, ReadsFlagsAndRejectsBadOnes) {
    std::string error;
    auto o =
        ParseAppOptions({"--data-dir", "/tmp/d", "--windowed", "800x600", "--headless", "--frames", "10",
                         "--seed", "42", "--script", "s.txt", "--scene", "Gallery", "--renderer", "software"},
                        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 10);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scene, "Gallery");
    EXPECT_EQ(o->renderer, "software");
    // No flags at all is valid input and gives the defaults.
    EXPECT_EQ(ParseAppOptions({}, error)->renderer, "auto");
    // A value of the right form can still be refused: 10x10 reads as a size, as 800x600 does
    // above.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--windowed", "big"},
                                                                              {"--frames", "-3"},
                                                                              {"--seed"},
                                                                              {"--colour"},
                                                                              {"--windowed", "10x10"},
                                                                              {"--data-dir", ""},
                                                                              {"--renderer", "fast"}}) {
        EXPECT_FALSE(ParseAppOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace tamsolo
