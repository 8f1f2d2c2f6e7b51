#include "core/spoken_name.h"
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
    SpokenName* name = o ? o->GetComponent<SpokenName>() : nullptr;
    return name && name->clip ? name->clip->ResourcePath() : "";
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

}  // namespace
}  // namespace tamsolo::test
