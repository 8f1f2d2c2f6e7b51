/*
 * Checks how the app starts and changes scenes, and how the coin, colour, review, countdown and
 * reminder rules behave. Tests that need the running app write a returning player's record if
 * wanted, load scene 0 and let seconds pass through ctx. The record has to be written before the
 * load, because the start depends on it: without one the consent opens, with one the main scene
 * follows. Other tests hang a GameplayScript or GameManager on a bare object and call it directly.
 */
#include "ads/ads_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {
namespace {

/// The app on a fixed morning, nothing loaded yet.
class AppTest : public ::testing::Test {
protected:
    AppContext ctx{{.now = *DateTime::FromParts(2026, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local)}};
};

TEST_F(AppTest, FirstStartShowsTheConsentAndLoadsNothing) {
    ctx.LoadScene(0);
    // Three seconds is well past the one second a returning player's start takes, so a scene still
    // at Boot means the open consent holds the start back.
    ctx.WaitSeconds(3.0f);
    EXPECT_EQ(ctx.world().activeScene().name, "Boot");
    ctx.Expect("Consent(Clone)", Exists);
    const Prefs& live = Toolbox::DB()->prefs;
    EXPECT_EQ(live.firstTimeOpenTime, ctx.now);
    EXPECT_EQ(live.lastNotificationFireTime, ctx.now.AddHours(24));
    // The first run lasts until the consent is closed; the start times are already on disk.
    EXPECT_TRUE(live.firstRun);
    // Read back from the save and not through live, so times set only in memory would fail here.
    const Prefs onDisk = ctx.SavedRecord();
    EXPECT_TRUE(onDisk.firstRun);
    EXPECT_EQ(onDisk.firstTimeOpenTime, ctx.now);
}

TEST_F(AppTest, NormalStartShowsTheLoadingScreenUntilTheMainSceneAfterOneSecondWithTheMusicOn) {
    ctx.WriteReturningPlayer();
    ctx.LoadScene(0);
    // This wait and the later 0.3 s bracket the switch: still Boot at 0.9 s, already Main at 1.2
    // s.
    ctx.WaitSeconds(0.9f);
    EXPECT_EQ(ctx.world().activeScene().name, "Boot");
    // The wait has read the main scene and decoded what its objects show; a sub-menu's pictures wait
    // until it opens.
    EXPECT_TRUE(Resources::Load<Sprite>("UI/Buttons/trace_upper")->decoded());
    auto letters = Resources::Load<SubMenuInfoContainer>("SubMenus/trace_upper");
    ASSERT_TRUE(letters && !letters->btnImg.empty());
    EXPECT_FALSE(letters->btnImg[0]->decoded()) << letters->btnImg[0]->ResourcePath();
    ctx.Expect("Consent(Clone)", Gone);
    // The boot scene has nothing to show: the loading screen instead of a black window, music going on.
    ctx.Expect("App/Loading", Active);
    EXPECT_TRUE(Toolbox::Soundmanager()->bgMusicSource->isPlaying());
    ctx.WaitSeconds(0.3f);
    ASSERT_EQ(ctx.world().activeScene().name, "Main");
    ctx.Expect("App/Loading", Inactive);
    EXPECT_EQ(Toolbox::GameplayScript(), ctx.Find("Gameplay")->GetComponent<GameplayScript>());
    SoundManager* sound = Toolbox::Soundmanager();
    EXPECT_TRUE(sound->bgMusicSource->isPlaying());
    EXPECT_EQ(sound->bgMusicSource->clip(), sound->menuBG);
}

struct LoadingCase {
    bool muted;
    bool musicAfter;
};

class LoadingScreenTest : public AppTest, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingScreenTest, ALoadWithTheLoadingScreenStopsTheMusicUnlessMuted) {
    ctx.WriteReturningPlayer();
    ctx.BootToMain();
    SoundManager* sound = Toolbox::Soundmanager();
    // Muting leaves the source playing, so the muted case expects isPlaying to stay true, while
    // the sounding case expects the load to stop it.
    if (GetParam().muted) sound->Mute();
    Toolbox::GameManager()->LoadScene(2, true, 0);
    ctx.Expect("App/Loading", Active);
    EXPECT_EQ(sound->bgMusicSource->isPlaying(), GetParam().musicAfter);
    ctx.WaitSeconds(0.5f);
    EXPECT_EQ(ctx.world().activeScene().name, "KidsWorld");
    ctx.Expect("App/Loading", Inactive);
}

INSTANTIATE_TEST_SUITE_P(Sound, LoadingScreenTest,
                         ::testing::Values(LoadingCase{false, false}, LoadingCase{true, true}),
                         [](const ::testing::TestParamInfo<LoadingCase>& param) {
                             return std::string(param.param.muted ? "Muted" : "Sounding");
                         });

// One pacing of 31 activity starts and the starts that should ask for a review. Start n happens at
// firstStart + apart * (n - 1): in WellApart start 5 falls at 1800 s, 15 at 3800 s and 30 at 6800
// s, while InTheFirstMinutes reaches start 31 at 150 s without a request.
struct ReviewHookCase {
    const char* name;
    double firstStart;  ///< session seconds of the first of 31 starts
    double apart;       ///< seconds between two starts
    std::vector<int> hooksAt;
};

class ReviewHookTest : public AppTest, public ::testing::WithParamInterface<ReviewHookCase> {};

// The review hook is an interruption like an ad: at its counts, and only when the pacing lets one through.
TEST_P(ReviewHookTest, TheReviewHookComesAtTheFifthFifteenthAndThirtiethStartWhenDue) {
    const ReviewHookCase& c = GetParam();
    ctx.WriteReturningPlayer();
    ctx.BootToMain();
    GameplayScript* runner = Toolbox::GameplayScript();
    GameManager* gm = Toolbox::GameManager();
    ASSERT_TRUE(runner && gm);
    double now = 0;
    // The clock reads now by reference, so changing now in the loop moves session time without any
    // waiting.
    AdsManager::SessionClock() = [&] { return now; };
    // The built-in cross-promotion comes at the same counts; it would take the review's place.
    for (GameData& app : Toolbox::DB()->serverPrefs.gameData)
        app.showCpAtPositions.clear();
    auto activity = Resources::Load<Template>("Menues/Pause");  // any template will do
    std::vector<int> hooksAt;
    for (int start = 1; start <= 31; ++start) {
        now = c.firstStart + c.apart * (start - 1);
        int before = gm->reviewRequests;
        runner->StartActivity(activity);
        if (gm->reviewRequests != before) hooksAt.push_back(start);
    }
    EXPECT_EQ(hooksAt, c.hooksAt);
    // Starts are counted whether or not the hook came, so the total is 31 in both cases.
    EXPECT_EQ(Toolbox::DB()->prefs.activityStartVal, 31);
}

INSTANTIATE_TEST_SUITE_P(Pacing, ReviewHookTest,
                         ::testing::Values(ReviewHookCase{"WellApart", 1000, 200, {5, 15, 30}},
                                           ReviewHookCase{"InTheFirstMinutes", 0, 5, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Get_RandomColor leaves out the last entry when the list has more than one: three colours draw
// from the first two, two colours give the first each time. With a single entry there is nothing
// else to draw, so that one is returned.
TEST_F(AppTest, RandomColourNeverDrawsTheLastOfTheList) {
    GameObject* o = ctx.world().CreateObject("Runner");
    auto* runner = o->AddComponent<GameplayScript>();
    const Color red = Color::Red(), green = Color::Green(), blue = Color::Blue();
    runner->randomColors = {red, green, blue};
    bool sawRed = false, sawGreen = false;
    for (int i = 0; i < 200; ++i) {
        Color c = runner->Get_RandomColor();
        ASSERT_NE(c, blue);
        sawRed = sawRed || c == red;
        sawGreen = sawGreen || c == green;
    }
    EXPECT_TRUE(sawRed && sawGreen);
    runner->randomColors = {red, green};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(runner->Get_RandomColor(), red);
    runner->randomColors = {blue};
    EXPECT_EQ(runner->Get_RandomColor(), blue);
}

// A cost equal to the balance is covered: 5 - 5 leaves 0. A larger cost changes nothing and logs
// the refusal, so 3 - 5 leaves 3.
TEST_F(AppTest, CoinsAreDeductedOnlyWhenTheBalanceCoversThem) {
    ctx.WriteReturningPlayer();
    ctx.LoadScene(0);
    auto* runner = ctx.world().CreateObject("Runner")->AddComponent<GameplayScript>();
    Prefs& p = Toolbox::DB()->prefs;
    struct Case {
        int balance, cost, after;
        bool refused;
    };
    for (const Case c :
         {Case{3, 5, 3, true}, Case{5, 5, 0, false}, Case{9, 4, 5, false}, Case{0, 1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.cost));
        p.goldCoins = c.balance;
        // Cleared for each case, or the refusal logged for 3 - 5 would still be found when 5 - 5
        // is checked.
        ctx.log().Clear();
        runner->DeductGoldCoins(c.cost);
        EXPECT_EQ(p.goldCoins, c.after);
        EXPECT_EQ(ctx.log().Contains("spending coins was refused"), c.refused);
    }
}

TEST_F(AppTest, ATemplateFaultIsAnErrorLineWithItsMessage) {
    ctx.allowImplementationErrors = true;
    auto* gm = ctx.world().CreateObject("GM")->AddComponent<GameManager>();
    gm->Log_ImplementationError("TracingActivity: pointsParent has no points");
    EXPECT_TRUE(ctx.log().Contains(
        std::string(GameManager::ImplementationErrorPrefix) + "TracingActivity: pointsParent has no points",
        Log::Level::Error));
}

// When the five seconds are over, runCar is set, the controls show and the play button hides. The
// waits bracket that moment at 4.9 s and 5.1 s.
TEST_F(AppTest, CountdownPressesPlayAfterFiveSecondsUnlessTheDisplayIsGone) {
    GameObject* hudObject = ctx.engine().Spawn("Screens/HUD");
    ASSERT_NE(hudObject, nullptr);
    auto* hud = hudObject->GetComponent<HUDEventListner>();
    EXPECT_EQ(Toolbox::HUDEventListner(), hud);
    HUDEventListner::runCar = false;
    hud->EnableCountdown();
    EXPECT_TRUE(hud->countdownPanel->activeSelf());
    ctx.WaitSeconds(4.9f);
    EXPECT_FALSE(HUDEventListner::runCar);
    ctx.WaitSeconds(0.2f);
    EXPECT_TRUE(HUDEventListner::runCar);
    EXPECT_TRUE(hud->ControlsPanel->activeSelf());
    EXPECT_FALSE(hud->playBtn->activeSelf());

    // runCar is still true from the first countdown; without the reset the last check could not
    // tell whether the second one fired.
    HUDEventListner::runCar = false;
    hud->EnableCountdown();
    hud->DestroyHud();
    ctx.WaitSeconds(6.0f);
    EXPECT_FALSE(HUDEventListner::runCar);

    hud = ctx.engine().Spawn("Screens/HUD")->GetComponent<HUDEventListner>();
    hud->Press_Left();
    // Right is pressed with left not released: the last press decides, giving 1 and not the sum 0.
    hud->Press_Right();
    EXPECT_EQ(HUDEventListner::steerCar, 1);
    hud->Release_SteerArrow();
    EXPECT_EQ(HUDEventListner::steerCar, 0);
}

TEST_F(AppTest, DesignEventsAreLoggedOnlyOnline) {
    GameObject* o = ctx.world().CreateObject("GM");
    auto* gm = o->AddComponent<GameManager>();
    ctx.log().Clear();
    gm->Analytics_Design("Swipe Success");
    EXPECT_TRUE(ctx.log().Contains("<color=yellow> LOG -> </color>AnalyticEvent_Design = (Swipe_Success)"));
    EXPECT_EQ(ctx.log().Lines().size(), 1u);
    ctx.online = false;
    ctx.log().Clear();
    gm->Analytics_Design("Swipe Success");
    gm->Analytics_ScreenShow("Activity_ABC");
    EXPECT_TRUE(ctx.log().Lines().empty());
    // Unlike design and screen events, a progression start is still logged offline, and its text
    // keeps the space.
    gm->Analytics_Progression_Start("Level 1");
    EXPECT_TRUE(ctx.log().Contains("LOG -> </color>Start Level 1"));
}

// NotificationHandling moves the reminder on only once it has come due. The index of the first
// locked activity then gives the days, counted from the first start and not from now: index 3
// gives 1 May + 3 days = 4 May 10:00. With nothing locked it is one day from now, so 6 May gives 7
// May.
TEST_F(AppTest, TheReminderFollowsTheFirstLockedActivity) {
    ctx.WriteReturningPlayer();
    ctx.LoadScene(0);
    GameManager* gm = Toolbox::GameManager();
    Prefs& p = Toolbox::DB()->prefs;
    const DateTime first = *DateTime::FromParts(2026, 5, 1, 10, 0, 0, 0, DateTime::Kind::Local);
    p.firstTimeOpenTime = first;
    p.lastNotificationFireTime = first.AddHours(24);
    p.unlockedActivity = std::vector<bool>{true, true, true, false, false};

    ctx.now = first.AddHours(24).AddTicks(-DateTime::TicksPerMinute);  // 09:59 on day 2
    gm->NotificationHandling();
    EXPECT_EQ(p.lastNotificationFireTime, first.AddHours(24));

    ctx.now = first.AddHours(24);  // 10:00 on day 2; activity 3 is the first locked one
    ctx.log().Clear();
    gm->NotificationHandling();
    EXPECT_EQ(p.lastNotificationFireTime, first.AddDays(3));
    EXPECT_TRUE(ctx.log().Contains("NEW_Notification = " + first.AddDays(3).ToString()));

    p.unlockedActivity = std::vector<bool>{true, true, true, true, true};
    ctx.now = first.AddDays(5);
    gm->NotificationHandling();
    EXPECT_EQ(p.lastNotificationFireTime, ctx.now.AddDays(1));
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

TEST_F(AppTest, TheF1KeySavesAScreenCaptureReplacingTheLastOne) {
    ctx.WriteReturningPlayer();
    ctx.LoadScene(0);
    ctx.Frames(2);
    ctx.Key("F1");
    const auto capture = ctx.dir() / "Screenshot.png";
    ASSERT_TRUE(std::filesystem::exists(capture));
    auto firstTime = std::filesystem::last_write_time(capture);
    // Setting the file back an hour makes the second capture visible even where both fall within
    // one step of the file system's clock.
    std::filesystem::last_write_time(capture, firstTime - std::chrono::hours(1));
    ctx.Key("F1");
    EXPECT_GT(std::filesystem::last_write_time(capture), firstTime - std::chrono::hours(1));
}

}  // namespace
}  // namespace tamsolo::test
