#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "menus/main_menu_button_listner.h"
#include "menus/main_menu_event_listner.h"
#include "menus/parent_check_listner.h"
#include "menus/sub_menu_event_listner.h"
#include "persistence/record/prefs_json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// The menus' tests: the real app object and the real main scene, links handed to the recording opener.
inline AppContext::Options MenusOptions() {
    return {.prefix = "tamsolo-menus", .recordLinks = true};
}

/// Puts the save file of a child who played when the app had 21 activities, 3 sticker kinds and 2 planes
/// in the data folder, before the boot; returns its record as that app wrote it.
inline LoadResult PlaceOlderChildsFile(AppContext& ctx, const std::string& folder = "older_catalogue") {
    const std::string fixture = TAMSOLO_FIXTURE_DIR "/" + folder + "/returning_child";
    std::filesystem::copy_file(fixture + ".bin", ctx.dir() / "file");
    std::ifstream json(fixture + ".json");
    return PrefsJson::Parse(std::string(std::istreambuf_iterator<char>(json), {}));
}

inline MainMenuEventListner* MainMenu(AppContext& ctx) {
    return ctx.world().FindByPath("MainMenu")->GetComponent<MainMenuEventListner>();
}
inline SubMenuEventListner* SubMenu(AppContext& ctx) {
    return ctx.world().FindByPath("SubMenu")->GetComponentInChildren<SubMenuEventListner>(true);
}
/// The text of the label at `path`, found from the scene roots whatever the context's reference.
inline std::string Label(AppContext& ctx, std::string_view path) {
    return ctx.world().FindByPath(path)->GetComponent<Text>()->text();
}
/// The sub-menus' tips count as seen, so that a test meets each sub-menu itself.
inline void MarkTipsSeen(AppContext& ctx) {
    for (const std::string& kind : SubMenu(ctx)->tutorialKinds)
        KeyValueStore::SetInt(SubMenuEventListner::TutorialKey(kind), 1);
}
/// The app as on a first start: the consent popup waits in the boot scene, so nothing loads the main
/// scene behind the test's back. The greeting is cut short unless `quiet` is false, so that each test's
/// lines speak at once.
inline void StartAtConsent(AppContext& ctx, bool quiet = true) {
    ctx.LoadScene(0);
    ctx.Frames();
    if (quiet) ctx.QuietGreeting();
}
/// Builds the main scene now, with every Awake run and every Start still to come, so that a test can
/// change the menu's settings before it builds. The tips of the sub-menus count as seen, so that a test
/// meets the sub-menu itself.
inline void LoadMain(AppContext& ctx) {
    ctx.LoadScene(1);
    MarkTipsSeen(ctx);
}
/// The main scene, built and first run.
inline void StartMain(AppContext& ctx) {
    LoadMain(ctx);
    ctx.Frames();
}

/// A suite on the app started as on a first start (StartAtConsent).
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override { StartAtConsent(ctx); }
    AppContext ctx{MenusOptions()};
};

/// The main-menu cell of `row` (0..2) in column `column`.
inline std::string CellPath(int column, int row) {
    return "MainMenu/Scroll/Viewport/Content/Column(Clone)[" + std::to_string(column) + "]/Cell" +
           std::to_string(row);
}
/// Stands in for the activity template at `path`, so that a press can be seen to start "its" activity.
inline void ProbeActivity(const std::string& path) {
    Resources::Add<Template>(path, Template::FromObject(std::make_unique<GameObject>("Probe")));
}

/// A design point on the parental gate's swipe track, `fraction` of the way from the handle's start to
/// its end, on a screen of any size.
inline glm::vec2 GateTrackPoint(AppContext& ctx, float fraction) {
    GameObject* area = ctx.world().FindByPath("ParentCheck(Clone)/Panel/Swipe/HandleArea");
    const Rect r = RectTransform::Of(area)->WorldRect();
    GameObject* root = ctx.world().FindByPath("ParentCheck(Clone)");
    const float scale = root->GetComponent<Canvas>()->scaleFactor();
    const Rect screen = RectTransform::Of(root)->WorldRect();
    // The 1920x1080 design is centred on the canvas, whose units are screen pixels / scale.
    const glm::vec2 margin{(screen.width / scale - 1920) / 2, (screen.height / scale - 1080) / 2};
    const glm::vec2 point{r.x + r.width * fraction, r.y + r.height / 2};
    return {point.x / scale - margin.x, (screen.height - point.y) / scale - margin.y};
}
/// A number written in English words ("twenty-one", "eight"); -1 when the word is none.
inline int WordNumber(std::string word) {
    static const std::vector<std::string> small{"zero",    "one",     "two",       "three",    "four",
                                                "five",    "six",     "seven",     "eight",    "nine",
                                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::vector<std::string> tens{"twenty", "thirty",  "forty",  "fifty",
                                               "sixty",  "seventy", "eighty", "ninety"};
    auto find = [](const std::vector<std::string>& list, const std::string& w) {
        auto it = std::find(list.begin(), list.end(), w);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    const size_t dash = word.find('-');
    const std::string head = word.substr(0, dash);
    if (int t = find(tens, head); t >= 0) {
        const int unit = dash == std::string::npos ? 0 : find(small, word.substr(dash + 1));
        return unit < 0 || unit > 9 ? -1 : 20 + 10 * t + unit;
    }
    return dash == std::string::npos ? find(small, word) : -1;
}
/// What a grown-up reads in the gate's question: the number it names, or the sum it asks for.
inline int ReadGateQuestion(const std::string& question) {
    std::vector<int> numbers;
    std::string word;
    for (char c : question + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '-') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            if (int n = WordNumber(word); n >= 0) numbers.push_back(n);
            word.clear();
        }
    }
    if (question.find(" plus ") != std::string::npos && numbers.size() == 2) return numbers[0] + numbers[1];
    return numbers.size() == 1 ? numbers[0] : -1;
}
/// The gate's stop that carries `number`, or -1.
inline int GateStopOf(AppContext& ctx, int number) {
    for (int i = 0; i < 4; ++i)
        if (Label(ctx, "ParentCheck(Clone)/Panel/Stops/Stop" + std::to_string(i)) == std::to_string(number))
            return i;
    return -1;
}
/// Slides the gate's handle to stop `stop` and lets it go there.
inline void SlideGateTo(AppContext& ctx, int stop) {
    const float value = ctx.world()
                            .FindByPath("ParentCheck(Clone)")
                            ->GetComponent<ParentCheckListner>()
                            ->stops.at(static_cast<size_t>(stop));
    const float f = value / ParentCheckListner::SwipeEnd;
    ctx.Drag(
        {GateTrackPoint(ctx, 0), GateTrackPoint(ctx, f / 2), GateTrackPoint(ctx, f), GateTrackPoint(ctx, f)},
        0.6f);
}
/// Passes the gate as a grown-up would: reads the written question and slides to the stop with its answer.
inline void PassGate(AppContext& ctx) {
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    const int answer = ReadGateQuestion(Label(ctx, "ParentCheck(Clone)/Panel/Question"));
    ASSERT_GT(answer, 0) << "the gate's question names no number";
    const int stop = GateStopOf(ctx, answer);
    ASSERT_GE(stop, 0) << "no stop carries the answer " << answer;
    SlideGateTo(ctx, stop);
}
/// Answers the gate wrongly: slides to a stop that does not carry the answer.
inline void MissGate(AppContext& ctx) {
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    const int stop = GateStopOf(ctx, ReadGateQuestion(Label(ctx, "ParentCheck(Clone)/Panel/Question")));
    ASSERT_GE(stop, 0);
    SlideGateTo(ctx, (stop + 1) % 4);
}

}  // namespace tamsolo::test
