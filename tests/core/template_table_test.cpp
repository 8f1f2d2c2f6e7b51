/*
 * Checks the table that links GameManager's operations to the templates they spawn, in the app
 * booted to its main scene. Each operation is run twice, once through its member function and once
 * through the name that controls bind, and the roots added to the active scene are compared by
 * name. Spawned clears the copies after each run, so that one call cannot influence the next. A
 * last test covers the operations that refuse to spawn or replace an earlier copy.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "platform/engine/event.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {
namespace {

/// The new roots of the active scene since `before` roots, by name.
std::vector<std::string> NewRoots(const Scene& scene, int before) {
    // Relies on new roots being appended: everything from index `before` on is taken as new, so
    // the call under test must not remove an older root.
    std::vector<std::string> names;
    for (int i = before; i < scene.rootCount(); ++i)
        names.push_back(scene.roots()[i]->name);
    return names;
}

/// What the call adds to the active scene; the copies go again afterwards.
template <class F>
std::vector<std::string> Spawned(AppContext& ctx, F&& call) {
    // The reference is kept across the call, so the call must leave the same scene active.
    const Scene& scene = ctx.world().activeScene();
    const int before = scene.rootCount();
    call();
    std::vector<std::string> names = NewRoots(scene, before);
    // Going from the end keeps the remaining indices valid even if a root leaves the list as it is
    // destroyed.
    for (int i = scene.rootCount() - 1; i >= before; --i)
        ctx.world().Destroy(scene.roots()[i].get());
    // The frame lets the destruction finish. Otherwise an operation that allows one copy at a
    // time, such as Instantiate_SetNameMenu, would return null for the bound call that follows the
    // direct one.
    ctx.Frames();
    return names;
}

/// The app booted into its main scene, with its game manager.
class TemplateTableTest : public ::testing::Test {
protected:
    void SetUp() override { ctx.BootToMain(); }
    AppContext ctx{{.returningPlayer = true,
                    .now = *DateTime::FromParts(2026, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local)}};
};

TEST_F(TemplateTableTest, EveryRowsTemplateLoadsAndItsMenuFolderRowsStartWithTheFolder) {
    for (const MenuTemplate& row : GameManager::Templates()) {
        SCOPED_TRACE(std::string(row.operation));
        EXPECT_TRUE(Resources::Load<Template>(row.Path()));
        // `rfind(prefix, 0) == 0` is a starts-with test. The comparison works both ways: a row not
        // marked `inMenuFolder` fails if its path does begin with the folder.
        EXPECT_EQ(row.Path().rfind(Constants::menuFolderPath, 0) == 0, row.inMenuFolder);
    }
}

// Pairs the text a control binds with the member function of the same operation; all of them take
// no arguments and return the spawned object, so one pointer type fits.
struct Operation {
    const char* bound;
    GameObject* (GameManager::*call)();
};

// The C++ operations and the names controls bind must spawn the same template: a row out of place
// shows here as two different copies.
TEST_F(TemplateTableTest, EachOperationAndItsBoundNameSpawnOneCopyOfTheSameTemplate) {
    const Operation operations[] = {
        {"Instantiate_Consent", &GameManager::Instantiate_Consent},
        {"InstantiatePopup_Tutorial", &GameManager::InstantiatePopup_Tutorial},
        {"Instantiate_LevelCompleteMenu", &GameManager::Instantiate_LevelCompleteMenu},
        {"Instantiate_LevelFailMenu", &GameManager::Instantiate_LevelFailMenu},
        {"instantiateLevelFailWithoutDelay", &GameManager::instantiateLevelFailWithoutDelay},
        {"Instantiate_PauseMenu", &GameManager::Instantiate_PauseMenu},
        {"InstantiateSettingsMenu", &GameManager::InstantiateSettingsMenu},
        {"InstantiateQuitMenu", &GameManager::InstantiateQuitMenu},
        {"Instantiate_ReviewMenu", &GameManager::Instantiate_ReviewMenu},
        {"Instantiate_SetNameMenu", &GameManager::Instantiate_SetNameMenu},
        {"Instantiate_CrossPromotionListner", &GameManager::Instantiate_CrossPromotionListner},
        {"Instantiate_Reward", &GameManager::Instantiate_Reward},
        {"Instantiate_Tutorial", &GameManager::Instantiate_Tutorial},
        {"Instantiate_LowCoins", &GameManager::Instantiate_LowCoins},
        {"Instantiate_SureMenu", &GameManager::Instantiate_SureMenu},
        {"Instantiate_OptionsMenu", &GameManager::Instantiate_OptionsMenu},
        {"Instantiate_TryAgainMenu", &GameManager::Instantiate_TryAgainMenu},
        {"Instantiate_Leaderboard", &GameManager::Instantiate_Leaderboard},
        {"Instantiate_MainMenu", &GameManager::Instantiate_MainMenu},
        {"Instantiate_DailyReward", &GameManager::Instantiate_DailyReward},
    };
    GameManager* manager = Toolbox::GameManager();
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.bound);
        // std::invoke rather than ->* in the lambda: GCC 12 with the sanitizers warns of an uninitialised
        // temporary there.
        const std::vector<std::string> direct = Spawned(ctx, [&] { std::invoke(op.call, manager); });
        // The lookup goes by component name and method name as text, so a misspelt or unregistered
        // name fails at the inner check and not merely as an empty list.
        const std::vector<std::string> bound = Spawned(
            ctx, [&] { EXPECT_TRUE(CallBoundMethod(manager->gameObject(), "GameManager", op.bound)); });
        // Needed before the comparison: two empty lists would be equal, and an operation that
        // spawns nothing would pass.
        ASSERT_EQ(direct.size(), 1u);
        EXPECT_EQ(bound, direct);
    }
}

TEST_F(TemplateTableTest, RulesHoldBackTheReviewOnceRatedAndASecondNameEntryAndReplaceTheTutorial) {
    GameManager* manager = Toolbox::GameManager();
    // The table test above gets a review menu from the same kind of player, so this flag alone
    // makes the operation return null.
    ctx.prefs().AppRated() = true;
    EXPECT_EQ(manager->Instantiate_ReviewMenu(), nullptr);

    GameObject* name = manager->Instantiate_SetNameMenu();
    ASSERT_NE(name, nullptr);
    // The first name entry is still open here, and that is what holds back the second.
    EXPECT_EQ(manager->Instantiate_SetNameMenu(), nullptr);

    GameObject* first = manager->InstantiatePopup_Tutorial();
    ASSERT_NE(first, nullptr);
    // A Ref turns false when its object is destroyed; the raw pointer `first` would not show that
    // and must not be used after the second call.
    const Ref<GameObject> firstRef = first;
    GameObject* second = manager->InstantiatePopup_Tutorial();
    ASSERT_NE(second, nullptr);
    // The replaced tutorial is gone once a frame has run, so the Ref is checked only after it.
    ctx.Frames();
    EXPECT_FALSE(firstRef);
}

}  // namespace
}  // namespace tamsolo::test
