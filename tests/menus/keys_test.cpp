#include "core/spoken_name.h"
#include "core/switch_access.h"
#include "menu_steps.h"
#include "platform/ui/focus_navigator.h"

namespace tamsolo::test {
namespace {

// The path of the focused object from the scene roots, or "none".
std::string FocusedPath() {
    FocusNavigator* focus = FocusNavigator::Current();
    GameObject* o = focus ? focus->focused() : nullptr;
    if (!o) return "none";
    std::string path = o->name;
    for (GameObject* p = o->parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

// The name the focused object is called by, as the play log would show it.
std::string FocusedName() {
    FocusNavigator* focus = FocusNavigator::Current();
    GameObject* o = focus ? focus->focused() : nullptr;
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const SpokenName* name = ComponentCast<SpokenName>(c.get());
            if (auto clip = name ? name->spokenName() : nullptr) return clip->ResourcePath();
        }
    }
    return "";
}

std::string LastPlayed(AppContext& ctx) {
    const auto& log = ctx.audio().PlayLog();
    return log.empty() ? "" : log.back().clip;
}

TEST_F(MenusTest, WithKeysAloneAChildGetsFromTheConsentToASubMenuAndBackHearingWhereTheFocusIs) {
    ctx.Key("Tab");
    EXPECT_EQ(FocusedPath(), "Consent(Clone)/Panel/Close") << "the arrow, not the bigger privacy button";
    ctx.Key("Return");
    ctx.WaitFor("/MainMenu", Active, 5);
    ctx.Frames(3);
    MarkTipsSeen(ctx);
    // The screen changed under the focus: it lands on the menu's first cell and says its name.
    ASSERT_NE(FocusedPath().find("Column(Clone)/Cell0"), std::string::npos) << FocusedPath();
    ASSERT_NE(FocusedName(), "");
    EXPECT_EQ(LastPlayed(ctx), FocusedName());

    for (const char* key : {"DownArrow", "RightArrow", "UpArrow", "LeftArrow"}) {
        const GameObject* before = FocusNavigator::Current()->focused();
        ctx.Key(key);
        EXPECT_NE(FocusNavigator::Current()->focused(), before) << key;
        EXPECT_NE(FocusedPath().find("MainMenu/Scroll"), std::string::npos) << key << ": " << FocusedPath();
        EXPECT_EQ(LastPlayed(ctx), FocusedName()) << key;
    }
    const GameObject* cell = FocusNavigator::Current()->focused();
    // A locked cell's lock takes the press; it says the cell's name.
    for (int i = 0; i < 3; ++i)
        ctx.Key("RightArrow");
    ASSERT_NE(FocusedPath().find("/Lock"), std::string::npos) << FocusedPath();
    ASSERT_NE(FocusedName(), "");
    EXPECT_EQ(LastPlayed(ctx), FocusedName());
    for (int i = 0; i < 3; ++i)
        ctx.Key("LeftArrow");
    ASSERT_EQ(FocusNavigator::Current()->focused(), cell);

    ctx.Key("Return");  // the big letters' sub-menu
    ctx.Frames(3);
    ASSERT_TRUE(SubMenu(ctx)->gameObject()->activeInHierarchy());
    EXPECT_NE(FocusedPath().find("SubMenu"), std::string::npos) << "the focus goes into the sub-menu";
    ctx.Key("RightArrow");
    EXPECT_EQ(LastPlayed(ctx), FocusedName()) << "a letter's button says its letter";

    ctx.Key("Escape");
    ctx.Frames(3);
    if (ctx.CountRoots("Review(Clone)") == 1) {
        EXPECT_NE(FocusedPath().find("Review(Clone)"), std::string::npos) << "a dialog takes the focus";
        for (int i = 0; i < 4 && FocusedPath() != "Review(Clone)/Panel/Close"; ++i)
            ctx.Key("Tab");
        ctx.Key("Return");
        ctx.Frames(3);
    }
    EXPECT_EQ(FocusNavigator::Current()->focused(), cell)
        << "back on the cell that opened it: " << FocusedPath();
}

// The gate stays a grown-up's: the keys reach it (its close, its handle) but pressing and moving around
// never answers its question.
TEST_F(MenusTest, TheKeysReachTheGateButNeverPassIt) {
    StartMain(ctx);
    int passes = 0;
    ASSERT_NE(Toolbox::GameManager()->InstantiatePopup_ParentCheck([&] { ++passes; }), nullptr);
    ctx.Frames();
    ctx.Key("Tab");
    EXPECT_NE(FocusedPath().find("ParentCheck(Clone)"), std::string::npos) << FocusedPath();
    for (const char* key : {"Return", "RightArrow", "Space", "RightArrow", "Return", "Tab", "Space",
                            "LeftArrow", "Return", "UpArrow", "Space", "DownArrow", "Return"}) {
        if (ctx.CountRoots("ParentCheck(Clone)") == 0) break;
        ctx.Key(key);
    }
    EXPECT_EQ(passes, 0);
}

// The grown-ups' setting turns switch access on in steps and is what the focus follows, now and at the
// next start.
TEST_F(MenusTest, TheGrownUpsSwitchAccessButtonStepsThroughItsSettingsAndTheFocusFollows) {
    StartMain(ctx);
    ASSERT_NE(ctx.host().Spawn("Menues/GrownUps"), nullptr);
    ctx.Frames();
    FocusNavigator& focus = ctx.host().ui().focus();
    struct Step {
        const char* label;
        FocusNavigator::Scan scan;
        float seconds;
    };
    using S = FocusNavigator::Scan;
    ctx.ExpectText("/GrownUps(Clone)/Panel/Settings/SwitchAccess/Label", "Switch access: off");
    for (const Step& s :
         {Step{"Switch: one, every 1 s", S::OneSwitch, 1}, Step{"Switch: one, every 2 s", S::OneSwitch, 2},
          Step{"Switch: one, every 3 s", S::OneSwitch, 3}, Step{"Switch: one, every 4 s", S::OneSwitch, 4},
          Step{"Switch: one, every 5 s", S::OneSwitch, 5}, Step{"Switches: two", S::TwoSwitches, 5},
          Step{"Switch access: off", S::Off, 5}}) {
        ctx.Click("/GrownUps(Clone)/Panel/Settings/SwitchAccess");
        ctx.ExpectText("/GrownUps(Clone)/Panel/Settings/SwitchAccess/Label", s.label);
        EXPECT_EQ(focus.scan(), s.scan) << s.label;
        if (s.scan == S::OneSwitch) {
            EXPECT_EQ(focus.scanSeconds(), s.seconds) << s.label;
        }
    }
    // Stored: a world made later starts with it.
    ctx.Click("/GrownUps(Clone)/Panel/Settings/SwitchAccess");
    focus.SetScan(S::Off, 2);
    SwitchAccess::Apply();
    EXPECT_EQ(focus.scan(), S::OneSwitch);
    EXPECT_EQ(focus.scanSeconds(), 1);
}

}  // namespace
}  // namespace tamsolo::test
