// The small screens on the real templates: quit, pause, settings, name entry, tutorial, the start-over
// sequence and the grown-ups screen.

#include "core/back_key.h"
#include "core/captions.h"
#include "core/constants.h"
#include "menu_steps.h"
#include "menus/menu_handler.h"
#include "menus/set_name_event_listner.h"
#include "menus/settings_menu_event_listner.h"
#include "menus/tutorial_event_listner.h"
#include "persistence/progress.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tamsolo::test {
namespace {

// Drives the small screens by clicking real template paths, then checks what a child or grown-up
// would notice: which root objects are open, the label texts, the saved switches and the sounds in
// the play log. Each test begins on the main menu, because the shared set-up starts it before the
// test body runs. Tests that need an activity start it through the fixture and open the pause or
// settings screen from the display above it. Time scale, sound state and stored keys are shared
// with the screens, so a test sets them before it opens the screen that reads them.
class DialogsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        StartMain(ctx);
    }
    void Back() { ctx.Key("Escape"); }
    // Compares only the newest entry of the play log, so call it straight after the press in
    // question: a later sound would take that place. An empty log or a null clip counts as no
    // match.
    bool LastEffectWas(const std::shared_ptr<AudioClip>& clip) {
        const auto& log = ctx.audio().PlayLog();
        return !log.empty() && clip && log.back().clip == clip->ResourcePath();
    }
    /// Starts the first big letter, as from its sub-menu, and lets the display show its buttons.
    void StartActivity() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(ctx.StartActivity("Activities/Trace_upper_A"), nullptr);
        ctx.Frames();
        ASSERT_TRUE(ctx.Shown("HUD/GameButtons/Pause"));
    }
};

TEST_F(DialogsTest, TheBackKeyFivePressesOnTheMainMenuLeaveOneQuitDialogAndNoClosesIt) {
    // Presses 1, 3 and 5 open the dialog while 2 and 4 close it, so an odd count ends with exactly
    // one open.
    for (int i = 0; i < 5; ++i)
        Back();
    // Presses alternate: one opens the dialog, the next closes it with the cancel sound.
    EXPECT_EQ(ctx.CountRoots("QuitMenu(Clone)"), 1);
    // The sixth press is an even one and closes the dialog. It has to count as "no": the cancel
    // sound plays and no quit is requested.
    Back();
    EXPECT_EQ(ctx.CountRoots("QuitMenu(Clone)"), 0);
    EXPECT_TRUE(LastEffectWas(ctx.sound()->buttonPressNo));
    EXPECT_FALSE(Application::IsQuitRequested());

    // The seventh press opens the dialog again, as the Yes button exists only while it is open.
    Back();
    ctx.Click("QuitMenu(Clone)/Panel/Yes/Button");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(DialogsTest, AnActivityHidesTheDisplayButtonsWhenItEndsAndTheBackKeyLeavesIt) {
    // The buttons are hidden before the activity starts, so the hidden state checked at the end is
    // a real return to this one.
    EXPECT_FALSE(ctx.Shown("HUD/GameButtons"));
    StartActivity();
    Back();
    ctx.Frames();
    EXPECT_EQ(ctx.CountRoots("Trace_upper_A(Clone)"), 0);
    EXPECT_FALSE(ctx.Shown("HUD/GameButtons"));
    EXPECT_EQ(ctx.CountRoots("QuitMenu(Clone)"), 0) << "the activity took the key, not the menu below";
}

struct PauseCase {
    // Becomes the last part of the generated test name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    bool muted;
    const char* leave;  // the button, or "" for the back key
};

// DialogsTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PauseTest : public DialogsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PauseHoldsTimeAndSoundAndEveryWayOutGivesThemBack) {
    const PauseCase& c = GetParam();
    // Muting comes before the pause, so that leaving the pause has a switched-off state to give
    // back instead of full volume.
    if (c.muted) ctx.sound()->Mute();
    StartActivity();
    ctx.Click("HUD/GameButtons/Pause");
    ASSERT_EQ(ctx.CountRoots("Pause(Clone)"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(ctx.sound()->bgMusicSource->isPlaying());
    // With the time scale at 0 each frame adds nothing, so the ten frames below must leave exactly
    // this value and no tolerance is needed.
    const float typedAt = Time::time();
    ctx.Frames(10);
    EXPECT_EQ(Time::time(), typedAt) << "game time stands still";

    if (*c.leave)
        ctx.Click(std::string("Pause(Clone)/Panel/") + c.leave + "/Button");
    else
        Back();
    ctx.Frames();
    EXPECT_EQ(ctx.CountRoots("Pause(Clone)"), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), c.muted ? 0.0f : 1.0f) << "sound switched off stays off";
    // Holds for the muted case too: there the listener's volume stays 0 while the music source
    // itself plays on.
    EXPECT_TRUE(ctx.sound()->bgMusicSource->isPlaying());
    ctx.Expect("HUD", Active);
    EXPECT_EQ(ctx.CountRoots("Trace_upper_A(Clone)"), std::string(c.leave) == "Home" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseTest,
                         ::testing::Values(PauseCase{"back_key", false, ""}, PauseCase{"play", false, "Play"},
                                           PauseCase{"play_muted", true, "Play"},
                                           PauseCase{"restart", false, "Restart"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DialogsTest, PauseThenHomeLoadsTheMainSceneWithTheLoadingScreen) {
    StartActivity();
    ctx.Click("HUD/GameButtons/Pause");
    ctx.Click("Pause(Clone)/Panel/Home/Button");
    // Checked before any waiting: the press on Home itself must set time running again and show
    // the loading screen, not the arrival of the new scene.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ctx.Find("App/Loading")->activeSelf());
    ctx.WaitSeconds(0.5f);
    EXPECT_EQ(ctx.world().activeScene().name, "Main");
    EXPECT_EQ(ctx.CountRoots("Trace_upper_A(Clone)"), 0);
}

TEST_F(DialogsTest, SettingsOpenOnTheSavedSwitchesAndEachSwitchChangesOnlyItsOwn) {
    // Sound is switched off before the dialog opens, so the two switches start out different and a
    // mix-up between them would show.
    ctx.sound()->Mute();
    StartActivity();
    ctx.Click("HUD/GameButtons/Settings");
    auto* settings = ctx.Find("SettingsMenu(Clone)")->GetComponent<SettingsMenuEventListner>();
    EXPECT_EQ(settings->soundImg->sprite(), settings->soundOffImg);
    EXPECT_EQ(Label(ctx, "SettingsMenu(Clone)/Panel/Sound/State"), "Off");
    EXPECT_EQ(Label(ctx, "SettingsMenu(Clone)/Panel/Music/State"), "On");

    struct Press {
        const char* button;
        // The state of both switches expected after the press, not the change it makes.
        bool audio, music;
    };
    // From sound off and music on, the presses pass through all four combinations: on/on, on/off,
    // off/off and back to off/on. Each press flips one value, and the other must keep the value it
    // had.
    for (const Press p : {Press{"Sound", true, true}, Press{"Music", true, false},
                          Press{"Sound", false, false}, Press{"Music", false, true}}) {
        SCOPED_TRACE(p.button);
        ctx.Click(std::string("SettingsMenu(Clone)/Panel/") + p.button + "/Button");
        EXPECT_EQ(ctx.prefs().gameAudio, p.audio);
        EXPECT_EQ(ctx.prefs().gameMusic, p.music);
        EXPECT_EQ(ctx.sound()->isMute, !p.audio) << "the sound follows at once";
        // The music switch is checked on the source's own mute flag, apart from the sound's
        // isMute; after the second press sound is on while the music source is muted.
        EXPECT_EQ(ctx.sound()->bgMusicSource->mute(), !p.music);
        EXPECT_EQ(settings->soundImg->sprite(), p.audio ? settings->soundOnImg : settings->soundOffImg);
    }
    Back();
    EXPECT_EQ(ctx.CountRoots("SettingsMenu(Clone)"), 0);
}

// What a child cannot read is heard: each word when the screen opens, once, and again when it is touched,
// as it reads then.
TEST_F(DialogsTest, EachWordOfTheSettingsIsSaidOnOpeningAndAgainWhenTouched) {
    StartActivity();
    // Lets the activity's own opening lines finish, so that the log cleared next holds only what
    // the settings screen says.
    ctx.WaitSeconds(10);
    ctx.audio().ClearPlayLog();
    ctx.Click("HUD/GameButtons/Settings");
    ctx.WaitSeconds(10);
    // Keeps the spoken lines in playing order and drops other effects such as button sounds. The
    // prefix "Audio/Voice/" is 12 characters long, so "Audio/Voice/Words/on" becomes "Words/on".
    auto said = [&] {
        std::vector<std::string> lines;
        for (const auto& r : ctx.audio().PlayLog())
            if (r.clip.starts_with("Audio/Voice/")) lines.push_back(r.clip.substr(12));
        return lines;
    };
    // The title comes first, then each switch's name followed by its state. Both switches are on
    // here, hence "Words/on" twice.
    EXPECT_EQ(said(), (std::vector<std::string>{"Popups/sound_and_music", "Words/sound", "Words/on",
                                                "Words/music", "Words/on"}));
    struct Touch {
        const char* path;
        std::vector<std::string> then;  // the lines it starts
    };
    // The log is cleared before each touch, so a row lists that touch's lines alone. The first
    // press on Music turns it off and the second turns it on again; a touch on the state label
    // between them starts no line.
    for (const Touch& t : {Touch{"Title", {"Popups/sound_and_music"}},
                           // The switch's press says its name and its new state.
                           Touch{"Music/Button", {"Words/music", "Words/off"}}, Touch{"Music/State", {}},
                           Touch{"Music/Button", {"Words/music", "Words/on"}}}) {
        SCOPED_TRACE(t.path);
        ctx.audio().ClearPlayLog();
        ctx.Click(std::string("SettingsMenu(Clone)/Panel/") + t.path);
        EXPECT_EQ(said(), t.then);
    }
}

TEST_F(DialogsTest, TheNameEntryTakesAnyNameOfThreeCharactersAndTheFileKeepsIt) {
    GameObject* entry = Toolbox::GameManager()->Instantiate_SetNameMenu();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Toolbox::GameManager()->Instantiate_SetNameMenu(), nullptr) << "one entry at a time";
    ctx.Frames();
    auto* names = entry->GetComponent<SetNameEventListner>();
    // Both pointers belong to the open dialog and are not used after the Save click below, which
    // removes it.
    InputField* field = names->field.get();
    Button* save = names->btn.get();
    struct Typed {
        const char* text;
        bool usable;
    };
    // The second "Zo" follows a usable name, so the button must lock again and not just unlock
    // once. Two emoji are only two code points but 4 UTF-16 units or 8 UTF-8 bytes, so a count by
    // code points would fail that row. The last row must stay usable, since it is the name that
    // Save stores.
    for (const Typed t : {Typed{"Zo", false}, Typed{"Zoë", true}, Typed{"Zo", false}, Typed{"😀😀", true},
                          Typed{"Zoë 😀", true}}) {
        SCOPED_TRACE(t.text);
        field->SetText(t.text);
        EXPECT_EQ(save->interactable(), t.usable);
        // Compares two truth values: the button wears its default colour exactly when the name is
        // usable.
        EXPECT_EQ(save->targetGraphic->color() == names->defaultColor, t.usable);
    }
    ctx.Click("SetName(Clone)/Panel/Save/Button");
    EXPECT_EQ(ctx.CountRoots("SetName(Clone)"), 0);
    ctx.Frames();
    EXPECT_EQ(ctx.SavedRecord().playerName, std::optional<std::string>("Zoë 😀"));
    EXPECT_EQ(TutorialEventListner::Greeting(), "Hello, Zoë 😀!");
}

TEST_F(DialogsTest, TheFirstSubMenuOfAKindTypesItsTipOnceAndTheTypingReachesTheWholeText) {
    // Forgets every kind's tip, so the next sub-menu opened counts as the first of its kind
    // whatever was stored before.
    for (const std::string& kind : SubMenu(ctx)->tutorialKinds)
        KeyValueStore::DeleteKey(SubMenuEventListner::TutorialKey(kind));
    ctx.Click(CellPath(0, 0));  // big letters
    ASSERT_EQ(ctx.CountRoots("Tutorial_Msg(Clone)"), 1);
    auto* tip = ctx.Find("Tutorial_Msg(Clone)")->GetComponent<TutorialEventListner>();
    const std::string full = tip->story;
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(tip->character[0]->activeSelf());
    EXPECT_FALSE(ctx.Shown("HUD"));
    // Read while the tip is still typing: some text must be there already, but not all of it.
    const size_t shown = tip->msgTxt->text().size();
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, full.size());
    // Allows 0.05 seconds for each byte of the text and 0.1 to spare; a tip of 40 bytes waits 2.1
    // seconds.
    ctx.WaitSeconds(0.05f * static_cast<float>(full.size()) + 0.1f);
    EXPECT_EQ(tip->msgTxt->text(), full);
    ctx.Click("Tutorial_Msg(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Tutorial_Msg(Clone)"), 0);
    ctx.Expect("HUD", Active);

    ctx.Click("SubMenu/TopBar/Back");
    // A review popup may or may not come up on the way back; if it does, it is closed before the
    // next cell is clicked.
    if (ctx.Find("Review(Clone)")) ctx.Click("Review(Clone)/Panel/Close");
    ctx.Click(CellPath(1, 0));  // small letters: tracing again, no tip
    EXPECT_EQ(ctx.CountRoots("Tutorial_Msg(Clone)"), 0);
}

TEST_F(DialogsTest, BothTutorialFormsWork) {
    GameManager* gm = Toolbox::GameManager();
    // The number picks the character shown: 1 turns on character[1].
    GameObject* two = gm->InstantiatePopup_Tutorial("Tap the star.", 1);
    ASSERT_NE(two, nullptr);
    auto* tip = two->GetComponent<TutorialEventListner>();
    EXPECT_EQ(tip->msgTxt->text(), "Tap the star.");
    EXPECT_TRUE(tip->character[1]->activeSelf());
    ctx.Frames();
    GameObject* one = gm->InstantiatePopup_Tutorial();
    // The count is taken after a frame, when the replaced tip must be gone and only the new one
    // left.
    ctx.Frames();
    EXPECT_EQ(ctx.CountRoots("Tutorial_Msg(Clone)"), 1) << "the one-argument form replaces the open one";
    EXPECT_NE(one, nullptr);
}

TEST_F(DialogsTest, TheStartOverSequenceStepsClearsTheTicksAndLeadsToTheMainScene) {
    // A tick planted for the sequence to clear; its absence is checked at the end.
    KeyValueStore::SetInt("Big Letters_A", 1);
    auto sequence = Resources::Load<Template>("Menues/StartOver");
    GameObject* root = Instantiate(sequence);
    ASSERT_NE(root, nullptr);
    auto* handler = root->GetComponent<MenuHandler>();
    EXPECT_EQ(handler->clone->name, "StartOver_1(Clone)");
    // Emptied so that the messages looked for below can only come from the steps that follow.
    ctx.log().Clear();
    handler->BackButton();
    EXPECT_TRUE(ctx.log().Contains("Menu List has reached at First menu. This is the limit!"));
    // The number counts from 0: StartOver_1 is menu 0, and stepping back from it changes nothing.
    // Next then leads to menu 1, StartOver_2.
    EXPECT_EQ(handler->currentMenuNum, 0);

    ctx.Click("StartOver(Clone)/StartOver_1(Clone)/Panel/Next/Button");
    EXPECT_EQ(handler->currentMenuNum, 1);
    // Half speed instead of 1, so that closing the options proves the earlier scale is given back
    // and not simply reset to normal.
    Time::SetTimeScale(0.5f);
    ctx.Click("StartOver(Clone)/StartOver_2(Clone)/Panel/Options");
    ASSERT_EQ(ctx.CountRoots("Options(Clone)"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(handler->graphics->activeSelf());
    Back();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(handler->graphics->activeSelf());
    Time::SetTimeScale(1);

    // Clear only asks; the ticks go with the Yes of the next dialog. As menu 1 is the last, that
    // same Yes also leads on to loading the scene.
    ctx.Click("StartOver(Clone)/StartOver_2(Clone)/Panel/Clear/Button");
    ctx.Click("SureMenu(Clone)/Panel/Yes/Button");
    EXPECT_FALSE(KeyValueStore::HasKey("Big Letters_A"));
    EXPECT_TRUE(ctx.log().Contains("Menu List has reached at last menu. Loading GameScene!"));
    EXPECT_TRUE(ctx.Find("App/Loading")->activeSelf());
}

TEST_F(DialogsTest, TheGrownUpsScreenOpensOnlyThroughTheGateAndShowsTheProgress) {
    (*ctx.prefs().rewardVal)[2] = 4;
    // Two ticks set before the screen opens, which should make its line read "2 of 26 done".
    KeyValueStore::SetInt("Big Letters_A", 1);
    KeyValueStore::SetInt("Big Letters_B", 1);
    ctx.Click("MainMenu/TopBar/GrownUps");
    EXPECT_EQ(ctx.CountRoots("GrownUps(Clone)"), 0);
    ctx.Click("ParentCheck(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("GrownUps(Clone)"), 0) << "a closed gate opens nothing";

    ctx.Click("MainMenu/TopBar/GrownUps");
    PassGate(ctx);
    ASSERT_EQ(ctx.CountRoots("GrownUps(Clone)"), 1);
    const std::string screen = "GrownUps(Clone)/Panel/";
    EXPECT_EQ(Label(ctx, screen + "Progress/Stickers/Sticker2/Count"), "4");
    bool bigLetters = false;
    // Walks SubMenu0, SubMenu1 and so on until no such line is found, so the test does not depend
    // on where the big letters stand in the list.
    for (int i = 0; ctx.Find(screen + "Progress/Lines/SubMenu" + std::to_string(i)); ++i)
        bigLetters = bigLetters || Label(ctx, screen + "Progress/Lines/SubMenu" + std::to_string(i)) ==
                                       "Big Letters: 2 of 26 done";
    EXPECT_TRUE(bigLetters);
    EXPECT_EQ(Label(ctx, screen + "Settings/ChildName"), "No name yet");

    ctx.Click(screen + "Settings/Sound/Button");
    EXPECT_TRUE(ctx.sound()->isMute);
    EXPECT_EQ(Label(ctx, screen + "Settings/Sound/State"), "Off");
    ctx.Click(screen + "Settings/Rate/Button");
    EXPECT_EQ(ctx.Opened(1), (std::vector<std::string>{Constants::appLink}));
    EXPECT_TRUE(ctx.prefs().appRated);

    ctx.Click(screen + "Settings/Name/Button");
    ctx.Find("SetName(Clone)")->GetComponent<SetNameEventListner>()->field->SetText("Zoë");
    ctx.Click("SetName(Clone)/Panel/Save/Button");
    // The screen stayed open beneath the name entry, so its label must change from "No name yet"
    // without being reopened.
    EXPECT_EQ(Label(ctx, screen + "Settings/ChildName"), "Name: Zoë");
}

// Captions, off until a grown-up turns them on in their dialog: then each spoken line shows its words while
// it plays, and nothing once it is over; turned off, nothing shows.
TEST_F(DialogsTest, CaptionsTurnedOnByTheGrownUpsShowEachLinesWordsWhileItPlays) {
    const std::string strip = "App/Captions/Panel";
    const auto line = Resources::Load<AudioClip>("Audio/Voice/Popups/do_you_want_to_stop_playing");
    ASSERT_TRUE(line);
    ctx.WaitSeconds(8);  // the greeting is over
    // Plays the line once with captions still off; without this the later check would not show
    // that the switch made the difference.
    ctx.sound()->PlayVoiceover(line);
    ctx.Frames();
    EXPECT_FALSE(ctx.Shown(strip)) << "captions are off at first";

    ctx.Click("MainMenu/TopBar/GrownUps");
    PassGate(ctx);
    ctx.Click("GrownUps(Clone)/Panel/Settings/Captions");
    ASSERT_EQ(ctx.CountRoots("Captions(Clone)"), 1);
    EXPECT_EQ(Label(ctx, "Captions(Clone)/Panel/Switch/Label"), "Captions: off");
    ctx.Click("Captions(Clone)/Panel/Switch");
    EXPECT_EQ(Label(ctx, "Captions(Clone)/Panel/Switch/Label"), "Captions: on");
    Back();
    EXPECT_EQ(ctx.CountRoots("Captions(Clone)"), 0);
    EXPECT_EQ(ctx.CountRoots("GrownUps(Clone)"), 1) << "the back key closes the dialog only";

    // Ends the earlier playing, so that the line starts afresh with captions on.
    ctx.sound()->StopVoiceover();
    ctx.sound()->PlayVoiceover(line);
    ctx.Frames();
    ASSERT_TRUE(ctx.Shown(strip));
    EXPECT_EQ(Label(ctx, strip + "/Words"), "Do you want to stop playing?");
    EXPECT_TRUE(ctx.Shown(strip + "/Picture"));
    // Waits for the clip's own length and 0.2 seconds more, so the check falls just after the line
    // ends.
    ctx.WaitSeconds(line->length() + 0.2f);
    EXPECT_FALSE(ctx.Shown(strip)) << "the caption goes with its line";

    Captions::Set(false);
    ctx.sound()->PlayVoiceover(line);
    ctx.Frames();
    EXPECT_FALSE(ctx.Shown(strip));
}

TEST_F(DialogsTest, TheGrownUpsScreenShowsAChangeOfTheRecordOnTheFrameOfTheChange) {
    ctx.Click("MainMenu/TopBar/GrownUps");
    PassGate(ctx);
    ASSERT_EQ(ctx.CountRoots("GrownUps(Clone)"), 1);
    const std::string screen = "GrownUps(Clone)/Panel/";
    // Kept to compare with the label after the unlock, so the test does not depend on its wording.
    const std::string unlocked = Label(ctx, screen + "Progress/Unlocked");
    // Reads the labels anew at each call. If no line starts with "Big Letters" it returns an empty
    // string, and the comparison fails with a readable message.
    auto bigLetters = [&] {
        for (int i = 0; ctx.Find(screen + "Progress/Lines/SubMenu" + std::to_string(i)); ++i) {
            const std::string line = Label(ctx, screen + "Progress/Lines/SubMenu" + std::to_string(i));
            if (line.starts_with("Big Letters")) return line;
        }
        return std::string();
    };
    ASSERT_EQ(bigLetters(), "Big Letters: 0 of 26 done");

    // A sticker won, a game unlocked, the music switched off and an activity done, each inside a frame.
    ctx.InFrame([&] {
        Progress& progress = Progress::Current();
        EXPECT_TRUE(progress.GrantSticker(2));
        EXPECT_TRUE(progress.UnlockActivity(12, {}));
        EXPECT_TRUE(progress.SetMusic(false));
        EXPECT_TRUE(progress.MarkItemDone("Big Letters_A"));
    });
    // Read right after the frame of the changes, with no further frame run. Adding one here would
    // let a screen that is a frame late pass.
    EXPECT_EQ(Label(ctx, screen + "Progress/Stickers/Sticker2/Count"), "1");
    EXPECT_NE(Label(ctx, screen + "Progress/Unlocked"), unlocked);
    EXPECT_EQ(Label(ctx, screen + "Settings/Music/State"), "Off");
    EXPECT_EQ(bigLetters(), "Big Letters: 1 of 26 done");
}

}  // namespace
}  // namespace tamsolo::test
