#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menus/main_menu_button_listner.h"
#include "menus/main_menu_event_listner.h"
#include "menus/sub_menu_event_listner.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// The menus' tests: the real app object and the real main scene, links handed to the recording opener.
inline AppContext::Options MenusOptions() {
    return {.prefix = "tamsolo-menus", .recordLinks = true};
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
/// its end.
inline glm::vec2 GateTrackPoint(AppContext& ctx, float fraction) {
    GameObject* area = ctx.world().FindByPath("ParentCheck(Clone)/Panel/Swipe/HandleArea");
    const Rect r = dynamic_cast<RectTransform*>(area->transform())->WorldRect();
    const glm::vec2 screen{r.x + r.width * fraction, r.y + r.height / 2};
    return {screen.x, 1080 - screen.y};  // the screen is the design size: only y is flipped
}
/// Slides the gate's handle all the way, as a grown-up would.
inline void PassGate(AppContext& ctx) {
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    ctx.Drag({GateTrackPoint(ctx, 0), GateTrackPoint(ctx, 0.5f), GateTrackPoint(ctx, 1.05f)}, 0.5f);
}

}  // namespace tamsolo::test
