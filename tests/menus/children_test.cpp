// Several children on one device: the picker at the start, the main menu's way back to it, and the
// grown-ups' Children dialog behind the gate.

#include <filesystem>
#include <fstream>

#include "menu_steps.h"
#include "menus/children_event_listner.h"
#include "persistence/profiles.h"
#include "persistence/progress.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/input_field.h"

namespace tamsolo::test {
namespace {

namespace fs = std::filesystem;

class ChildrenTest : public ::testing::Test {
protected:
    AppContext ctx{{.prefix = "tamsolo-children", .returningPlayer = true, .recordLinks = true}};

    // A family of three as an earlier session left it; child two has 7 stars.
    void WriteFamily() {
        for (int id : {1, 2, 3}) {
            fs::create_directories(ctx.dir() / "children" / std::to_string(id));
            fs::copy_file(ctx.dir() / "file", ctx.dir() / "children" / std::to_string(id) / "file");
        }
        LoadResult two = SaveFile::Load(ctx.dir() / "children/2/file");
        (*two.prefs->rewardVal)[0] = 7;
        ASSERT_TRUE(SaveFile::Save(*two.prefs, ctx.dir() / "children/2/file"));
        std::ofstream(ctx.dir() / "children.json")
            << R"({"current": 1, "children": [{"id": 1, "name": "Ada", "animal": "lion"},)"
            << R"({"id": 2, "name": "Bo", "animal": "penguin"}, {"id": 3, "name": "Cy", "animal": "zebra"}]})";
    }
    // What the app does before its first scene.
    void OpenProfiles() {
        Profiles::Open();
        KeyValueStore::SetFolder(DataFolder::Path());
    }
    std::string LastPlayed() {
        const auto& log = ctx.audio().PlayLog();
        return log.empty() ? "" : log.back().clip;
    }
};

TEST_F(ChildrenTest, WithSeveralChildrenThePickerComesFirstAndAnAnimalOpensThatChildsMenu) {
    WriteFamily();
    OpenProfiles();
    ctx.BootToMain();
    ASSERT_EQ(ctx.CountRoots("ChildPicker(Clone)"), 1);
    const std::string row = "ChildPicker(Clone)/Row/";
    EXPECT_EQ(Label(ctx, row + "Child0/Name"), "Ada");
    EXPECT_EQ(Label(ctx, row + "Child2/Name"), "Cy");
    EXPECT_FALSE(ctx.Shown(row + "Child3/Avatar"));

    // Without a pointer: each animal says its word as the focus reaches it.
    ctx.Key("Tab");
    ctx.Key("RightArrow");
    EXPECT_EQ(LastPlayed(), "Audio/Voice/Words/penguin");

    ctx.Click(row + "Child1/Avatar");
    EXPECT_EQ(ctx.Plays("Audio/Voice/Words/penguin"), 2);
    ctx.WaitSeconds(2);
    EXPECT_EQ(Profiles::Current(), 2);
    EXPECT_EQ(ctx.CountRoots("ChildPicker(Clone)"), 0) << "the picker opens by itself once a run";
    EXPECT_EQ((*ctx.prefs().rewardVal)[0], 7);
    EXPECT_EQ(Label(ctx, "MainMenu/TopBar/Stickers/Sticker0/Count"), "7");

    // The avatar on the main menu goes back to the picker, and the same child stays without a reload.
    ASSERT_TRUE(ctx.Shown("MainMenu/TopBar/Child(Clone)/Avatar"));
    ctx.Click("MainMenu/TopBar/Child(Clone)/Avatar");
    ASSERT_EQ(ctx.CountRoots("ChildPicker(Clone)"), 1);
    ctx.Click(row + "Child1/Avatar");
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(ctx.CountRoots("ChildPicker(Clone)"), 0);
    EXPECT_EQ(Profiles::Current(), 2);
}

TEST_F(ChildrenTest, OneChildMeetsNeitherThePickerNorTheAvatar) {
    OpenProfiles();
    ctx.BootToMain();
    ctx.Frames(3);
    EXPECT_EQ(ctx.CountRoots("ChildPicker(Clone)"), 0);
    EXPECT_EQ(ctx.Find("MainMenu/TopBar/Child(Clone)"), nullptr);
    EXPECT_FALSE(fs::exists(ctx.dir() / "children.json")) << "nothing moves for a single child";
}

TEST_F(ChildrenTest, TheChildrenDialogIsBehindTheGateAndARemovedChildsFolderIsKeptAside) {
    OpenProfiles();
    ctx.BootToMain();
    ASSERT_TRUE(Progress::Current().GrantSticker(3));
    ctx.Click("MainMenu/TopBar/GrownUps");
    MissGate(ctx);
    EXPECT_EQ(ctx.CountRoots("GrownUps(Clone)"), 0);
    ctx.Click("MainMenu/TopBar/GrownUps");
    PassGate(ctx);
    ctx.Click("GrownUps(Clone)/Panel/Children/Button");
    ASSERT_EQ(ctx.CountRoots("Children(Clone)"), 1);
    const std::string list = "Children(Clone)/Panel/Rows/";
    EXPECT_TRUE(ctx.Shown(list + "Row0/Animal"));
    EXPECT_FALSE(ctx.Shown(list + "Row0/Remove/Button")) << "the last child stays";
    EXPECT_FALSE(ctx.Shown(list + "Row1/Animal"));

    auto* dialog = ctx.Find("Children(Clone)")->GetComponent<ChildrenEventListner>();
    ctx.Click("Children(Clone)/Panel/Add/Button");
    dialog->field->SetText("Noor");
    ctx.Click("Children(Clone)/Entry/Panel/Save/Button");
    EXPECT_FALSE(ctx.Shown("Children(Clone)/Entry/Panel"));
    EXPECT_EQ(Label(ctx, list + "Row1/Name"), "Noor");
    // Today's record is child one's now, sticker and all.
    EXPECT_EQ((*SaveFile::Load(ctx.dir() / "children/1/file").prefs->rewardVal)[3], 1);
    EXPECT_EQ((*SaveFile::Load(ctx.dir() / "children/2/file").prefs->rewardVal)[3], 0);

    ctx.Click(list + "Row0/Rename/Button");
    EXPECT_EQ(dialog->field->text(), "Child 1");
    dialog->field->SetText("Ada");
    ctx.Click("Children(Clone)/Entry/Panel/Save/Button");
    EXPECT_EQ(Label(ctx, list + "Row0/Name"), "Ada");

    // Touching an animal gives the child the next one nobody has, and says it.
    const std::string before = Profiles::Children()[1].animal;
    ctx.Click(list + "Row1/Animal");
    EXPECT_NE(Profiles::Children()[1].animal, before);
    EXPECT_EQ(LastPlayed(), Profiles::WordClipPath(Profiles::Children()[1].animal));

    // Removal asks again; "no" keeps the child.
    ctx.Click(list + "Row1/Remove/Button");
    EXPECT_EQ(Label(ctx, "Children(Clone)/Sure/Panel/Title"), "Remove Noor?");
    ctx.Click("Children(Clone)/Sure/Panel/No/Button");
    EXPECT_EQ(Profiles::Children().size(), 2u);
    ctx.Click(list + "Row1/Remove/Button");
    ctx.Click("Children(Clone)/Sure/Panel/Yes/Button");
    EXPECT_EQ(Profiles::Children().size(), 1u);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(ctx.dir() / "children"))
        kept = kept ||
               (e.path().filename().string().rfind("removed-2-", 0) == 0 && fs::exists(e.path() / "file"));
    EXPECT_TRUE(kept);

    ctx.Click("Children(Clone)/Panel/Close");
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(ctx.CountRoots("Children(Clone)"), 0);
    EXPECT_EQ((*ctx.prefs().rewardVal)[3], 1);
}

}  // namespace
}  // namespace tamsolo::test
