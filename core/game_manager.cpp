/*
 * Runs the app's start, its scene changes and its menus from one long-lived component. Awake hooks
 * the save layer, the ads and the key focus up to it; Start then either shows the consent or
 * begins loading the main scene. Scene loads go through the CR_LoadScene routine, which shares its
 * running operation with the Loading bar through async. Menus go through Spawn, which looks up a
 * row of one table, applies its rule and instantiates its template. The clock, the reachability
 * check and the configuration address sit in per-world hooks, so that they can be replaced from
 * outside.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/gameplay_script.h"
#include "core/gated_action.h"
#include "core/interruption_policy.h"
#include "core/spoken_name.h"
#include "core/switch_access.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/event.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/sprite.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/services/application.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

// The strings are the names by which a control finds a method, so they must stay when a C++ method
// is renamed. Some differ from the method behind them: "LoadMainScene" runs Bound_LoadMain, which
// loads scene 1 with the loading screen and no delay.
void GameManager::describe(Type<GameManager>& t) {
    t.field("levelCompleteDelay", &GameManager::levelCompleteDelay)
        .field("levelFailDelay", &GameManager::levelFailDelay)
        .field("loadingObj", &GameManager::loadingObj)
        .field("rewardImages", &GameManager::rewardImages)
        .field("requiredResources", &GameManager::requiredResources)
        .field("showDebug", &GameManager::showDebug)
        .field("debugCanvas", &GameManager::debugCanvas)
        .field("debugTxt", &GameManager::debugTxt)
        .method<&GameManager::Bound_Message>("InstantiatePopup_Message")
        .method<&GameManager::Bound_Unlock>("InstantiatePopup_UnlockActivity")
        .method<&GameManager::Bound_LoadMain>("LoadMainScene")
        .method<&GameManager::Bound_LoadKidsWorld>("LoadKidsWorldScene")
        .method<&GameManager::Set_DefaultValues>("Set_DefaultValues")
        .method<&GameManager::DebugLogs_Status>("DebugLogs_Status")
        .method<&GameManager::NotificationHandling>("NotificationHandling")
        .method<&GameManager::ShowInGameReviewDialogue>("ShowInGameReviewDialogue")
        .method<&GameManager::LevelCompleteWithDelay>("LevelCompleteWithDelay")
        .method<&GameManager::LevelFailWithDelay>("LevelFailWithDelay");
    // Every spawning operation without an argument is a public entry point that a control may be bound to.
    DescribeSpawners(t, std::make_index_sequence<static_cast<size_t>(Menu::Count)>());
}

// Expands to one step per table row and binds the rows that take no argument.
// "InstantiatePopup_Tutorial" stands in two rows, but only the one without an argument is bound,
// so the name stays unique. data() is passed on as a C string, which holds because the operation
// names are string literals.
template <size_t... Rows>
void GameManager::DescribeSpawners(Type<GameManager>& t, std::index_sequence<Rows...>) {
    (..., (Templates()[Rows].arg == MenuTemplate::Arg::None
               ? (void)t.method<&GameManager::BoundSpawn<Rows>>(Templates()[Rows].operation.data())
               : void()));
}

// The Message row gives "Menues/Popup-Msg"; the Reward row, outside the folder, gives just
// "RewardEffect".
std::string MenuTemplate::Path() const {
    return (inMenuFolder ? std::string(Constants::menuFolderPath) : std::string()) + std::string(name);
}

// Spawn and DescribeSpawners index this table by the Menu value, so a new menu needs its enum
// entry and its row at the same position. A row too many does not compile, but a missing one does:
// the last entry would then be left with empty names. Two operations may share a template, as the
// two level-fail rows do.
const GameManager::TemplateTable& GameManager::Templates() {
    using Arg = MenuTemplate::Arg;
    using Rule = MenuTemplate::Rule;
    // In the order of Menu; "RewardEffect" and "Tutorial" are the two outside the menu folder.
    static const TemplateTable table{{
        {"Instantiate_Consent", true, "Consent"},
        {"InstantiatePopup_Message", true, "Popup-Msg", Arg::Text},
        {"InstantiatePopup_UnlockActivity", true, "Popup-UnlockActivity", Arg::Activity},
        {"InstantiatePopup_ParentCheck", true, "ParentCheck", Arg::Action},
        {"InstantiatePopup_Tutorial", true, "Tutorial_Msg", Arg::None, Rule::ReplacingOpen,
         "TutorialEventListner"},
        {"InstantiatePopup_Tutorial", true, "Tutorial_Msg", Arg::TextAndCharacter},
        {"Instantiate_LevelCompleteMenu", true, "LevelComplete"},
        {"Instantiate_LevelFailMenu", true, "LevelFail"},
        {"instantiateLevelFailWithoutDelay", true, "LevelFail"},
        {"Instantiate_PauseMenu", true, "Pause"},
        {"InstantiateSettingsMenu", true, "SettingsMenu"},
        {"InstantiateQuitMenu", true, "QuitMenu"},
        {"Instantiate_ReviewMenu", true, "Review", Arg::None, Rule::UnlessRated},
        {"Instantiate_SetNameMenu", true, "SetName", Arg::None, Rule::UnlessOpen, "SetNameEventListner"},
        {"Instantiate_CrossPromotionListner", true, "CrossPromotion"},
        {"Instantiate_Reward", false, "RewardEffect"},
        {"Instantiate_Tutorial", false, "Tutorial"},
        {"Instantiate_LowCoins", true, "LowCoins"},
        {"Instantiate_SureMenu", true, "SureMenu"},
        {"Instantiate_OptionsMenu", true, "Options"},
        {"Instantiate_TryAgainMenu", true, "TryAgain"},
        {"Instantiate_Leaderboard", true, "Leaderboard"},
        {"Instantiate_MainMenu", true, "MainMenu"},
        {"Instantiate_DailyReward", true, "DailyReward"},
    }};
    return table;
}

namespace {
// What the current world's game manager asks for "now", reachability and the configuration's address.
struct GameManagerHooks {
    std::function<DateTime()> clock = [] { return DateTime::Now(); };
    std::function<bool()> reachable = [] { return Application::IsInternetReachable(); };
    std::string configUrl;
};

// The hooks belong to the current world, so a clock or an address set in one world does not carry
// over to another.
GameManagerHooks& Hooks() {
    return World::Current().services().Get<GameManagerHooks>();
}
}  // namespace

// Returns the stored function itself, by reference: assigning to it replaces the clock, and
// Clock()() reads the time.
std::function<DateTime()>& GameManager::Clock() {
    return Hooks().clock;
}

std::function<bool()>& GameManager::Reachability() {
    return Hooks().reachable;
}

void GameManager::Awake() {
    // The save and configuration layer sits below this one; it writes its app log lines through here.
    DB::AppLog() = [self = Ref<GameManager>(this)](const std::string& line) {
        // The handler is kept outside this object and may be called when the manager is gone; the
        // line is then logged with the same prefix but without it.
        if (self)
            self->Log(line);
        else
            ::tamsolo::Log::Info(LogPrefix + line);
    };
    // The ad manager knows nothing of the configuration or of the other interruptions; it asks here at
    // every show.
    AdsManager::PacingSource() = [] {
        AdsManager::Pacing pacing;
        // Without a DB the pacing keeps its default values. With one, the interruption policy is
        // asked only if the configuration allows interstitials at all.
        if (DB* db = Toolbox::DB()) {
            const GameData& app = db->CurrentAppSettings();
            pacing.interstitials = app.showIAds && InterruptionPolicy::Current().Due();
            pacing.banners = app.showBAds;
        }
        return pacing;
    };
    // What the keys' focus lands on is named aloud, for a child who cannot read.
    if (FocusNavigator* focus = FocusNavigator::Current()) focus->AddListener(&SpokenName::Say);
    SwitchAccess::Apply();
}

std::string& GameManager::ConfigUrlFlag() {
    return Hooks().configUrl;
}

// The first source present wins. A stored key counts by its presence, even if its text is empty,
// whereas an empty flag is passed over.
std::string GameManager::ServerPrefsAddress() {
    if (!ConfigUrlFlag().empty()) return ConfigUrlFlag();
    if (KeyValueStore::HasKey("ServerPrefsLink")) return KeyValueStore::GetString("ServerPrefsLink");
    return Constants::serverPrefsLink;
}

void GameManager::StartOnlineData() {
    // Once per process (the manager lives as long): a return to the main scene does not fetch again.
    DB* db = Toolbox::DB();
    // The mark is set only once a DB is there, so a call that comes too early does not use up the
    // one download.
    if (onlineDataStarted_ || !db) return;
    onlineDataStarted_ = true;
    db->serverPrefsLink = ServerPrefsAddress();
    // A routine of the persistent DB: the request never holds up a frame, and a scene change does not
    // end it.
    db->StartCoroutine(db->GetOnlineData());
}

// On a first run no scene is loaded from here, only the consent is shown. Later runs go to the
// main scene after one second; they ask for no loading screen, but CR_LoadScene shows it anyway
// while the boot scene is active.
void GameManager::Start() {
    InitializeAnalytics();
    DB* db = Toolbox::DB();
    if (!db) {
        ::tamsolo::Log::Error("the app object carries no DB; the app cannot start");
        return;
    }
    if (Progress::Current().record().FirstRun()) {
        Instantiate_Consent();
        // The first run ends when a grown-up closes the consent, not before: until then every start
        // shows it again.
        Progress::Current().StartFirstRun(Clock()());
    } else {
        StartCoroutine(CR_LoadScene(Constants::main_SceneID, false, 1.0f));
    }
}

void GameManager::InitializeAnalytics() {
    if (auto sdk = AnalyticsSdk::Current()) sdk->Initialize();
}

void GameManager::LateUpdate() {
    // Released here rather than in the load routine, so that Loading::Update can still read the
    // full value and fill its bar in this frame.
    if (async && async->progress() == 1.0f) async.reset();
    // A link out that failed (after the gate) says so to the grown-up, once for however many failed.
    if (!Application::TakeFailedLinks().empty()) InstantiatePopup_Message(LinkFailedMessage);
}

void GameManager::LoadScene(int _id, bool _showLoading, float _delay) {
    StartCoroutine(CR_LoadScene(_id, _showLoading, _delay));
}

// Works in order: screen, wait, load, hide. Asking for the main scene also starts the
// configuration download, before any wait, and StartOnlineData ignores the repeats.
Routine GameManager::CR_LoadScene(int _id, bool _showLoading, float _delay) {
    if (_id == Constants::main_SceneID) StartOnlineData();
    if (_showLoading) {
        Instantiate_Loading();
    } else if (SceneManager::GetActiveScene().buildIndex == 0) {
        // The boot scene draws nothing of its own: the loading screen fills the wait rather than a black
        // window. The music goes on, as a load without a loading screen leaves it.
        if (GameObject* screen = loadingObj.get()) screen->SetActive(true);
    }
    if (_delay > 0) {
        // The wait reads the scene and decodes the pictures its objects name, a few milliseconds a frame,
        // so that the switch at its end costs about a frame. It lasts as long as it did.
        const float end = Time::time() + _delay;
        std::vector<std::shared_ptr<Sprite>> pictures;
        // Collects the sprites named while the scene is preloaded. Recording must stop before the
        // first co_await: other code runs while this routine is suspended, and its sprites would
        // land in this list too.
        Sprite::RecordNamed(&pictures);
        SceneManager::PreloadScene(_id);
        Sprite::RecordNamed(nullptr);
        co_await WaitForFrame{};
        // Up to a budget: a long menu names far more pictures than its first screen shows, and those out
        // of sight are decoded when they come into it.
        size_t next = 0, bytes = 0;
        // The budget is checked before a picture, not after, so the last one may go over it. At
        // four bytes a pixel, a 512 by 512 picture takes 1,048,576 bytes: two of them reach the
        // 2,097,152 of kPrepareBudget and a third is left out. A single larger picture is still
        // decoded.
        const auto fits = [&] { return next < pictures.size() && bytes < kPrepareBudget; };
        while (fits() && Time::time() < end) {
            // Each frame gives the decoding about 6 ms of real time. A picture is not interrupted,
            // so a slice can run over by the length of one.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(6);
            while (fits() && std::chrono::steady_clock::now() < until) {
                const RectInt& r = pictures[next]->rect;
                bytes += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
                pictures[next++]->Prepare();
            }
            co_await WaitForFrame{};
        }
        // Waits out what is left: with a delay of 1 second and decoding done after 0.3, another
        // 0.7. If decoding has used up the delay, the load starts at once.
        if (Time::time() < end) co_await WaitForSeconds{end - Time::time()};
    } else {
        co_await WaitForSeconds{_delay};
    }
    async = SceneManager::LoadSceneAsync(_id);
    // LateUpdate clears async when the progress reaches 1, and another load may replace it; the
    // local copy keeps this operation alive for the wait.
    std::shared_ptr<AsyncOperation> load = async;
    co_await load;
    if (GameObject* screen = loadingObj.get()) screen->SetActive(false);
}

// Despite its name it creates nothing: it stops the background music and switches on the screen
// already held in loadingObj, which CR_LoadScene switches off after the load.
void GameManager::Instantiate_Loading() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->BG_Sound_Status(false);
    if (GameObject* screen = loadingObj.get()) screen->SetActive(true);
}

// The display is disabled at once, so it is already gone during the delay before the menu.
void GameManager::LevelCompleteWithDelay() {
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->DisableHud();
    StartCoroutine(LevelCompleteAfterDelay());
}

void GameManager::LevelFailWithDelay() {
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->DisableHud();
    StartCoroutine(LevelFailAfterDelay());
}

Routine GameManager::LevelCompleteAfterDelay() {
    co_await WaitForSeconds{levelCompleteDelay};
    Instantiate_LevelCompleteMenu();
}

Routine GameManager::LevelFailAfterDelay() {
    co_await WaitForSeconds{levelFailDelay};
    Instantiate_LevelFailMenu();
}

// Callers must expect nullptr, which means either that the rule held the menu back or that its
// template did not load.
GameObject* GameManager::Spawn(Menu menu) {
    const MenuTemplate& row = Templates()[static_cast<size_t>(menu)];
    switch (row.rule) {
        case MenuTemplate::Rule::Always:
            break;
        case MenuTemplate::Rule::UnlessRated:
            if (Progress::Current().record().AppRated()) return nullptr;
            break;
        case MenuTemplate::Rule::UnlessOpen:
            // The listener is looked up by its registered name. If no type has that name, the rule
            // finds nothing open and the menu is spawned.
            if (const TypeInfo* type = TypeRegistry::Find(row.listener))
                if (World::Current().FindObjectOfType(*type)) return nullptr;
            break;
        case MenuTemplate::Rule::ReplacingOpen:
            // Only the row without an argument replaces an open tutorial; the one that carries a
            // text has the rule Always and leaves it standing.
            if (const TypeInfo* type = TypeRegistry::Find(row.listener))
                if (Component* open = World::Current().FindObjectOfType(*type)) Destroy(open->gameObject());
            break;
    }
    auto tmpl = Resources::Load<Template>(row.Path());
    if (!tmpl) return nullptr;  // the loader has said what is wrong
    return Instantiate(tmpl);
}

GameObject* GameManager::Instantiate_Consent() {
    return Spawn(Menu::Consent);
}

GameObject* GameManager::InstantiatePopup_Message(std::string str) {
    GameObject* popup = Spawn(Menu::Message);
    // The component and its method are found by name, so both strings must match what the popup's
    // class registers. The text is handed over after the spawn, once the copy exists.
    if (popup) CallBoundMethod(popup, "PopupMsgEventListner", "UpdateMsg", MethodArg(std::move(str)));
    return popup;
}

GameObject* GameManager::InstantiatePopup_UnlockActivity(int _activity) {
    GameObject* popup = Spawn(Menu::UnlockActivity);
    if (popup) CallBoundMethod(popup, "UnlockActivityListner", "UpdateMsg", MethodArg(_activity));
    return popup;
}

// The action is handed to the gate and not run here. If the template has no receiver, the action
// is dropped and an error logged, so nothing runs without the gate; the spawned object is still
// returned.
GameObject* GameManager::InstantiatePopup_ParentCheck(std::function<void()> _action) {
    GameObject* gate = Spawn(Menu::ParentCheck);
    if (!gate) return nullptr;
    if (auto* receiver = gate->GetComponent<GatedActionReceiver>())
        receiver->SetGatedAction(std::move(_action));
    else
        ::tamsolo::Log::Error(Templates()[static_cast<size_t>(Menu::ParentCheck)].Path() +
                              " carries no gate that takes an action");
    return gate;
}

GameObject* GameManager::InstantiatePopup_Tutorial() {
    return Spawn(Menu::Tutorial);
}

GameObject* GameManager::InstantiatePopup_Tutorial(std::string str, int charac) {
    GameObject* popup = Spawn(Menu::TutorialMessage);
    if (!popup) return nullptr;
    // A template without a receiver is no error here: the popup appears with its own text.
    if (auto* receiver = popup->GetComponent<CharacterMessageReceiver>()) receiver->UpdateMsg(str, charac);
    return popup;
}

GameObject* GameManager::Instantiate_LevelCompleteMenu() {
    return Spawn(Menu::LevelComplete);
}
GameObject* GameManager::Instantiate_LevelFailMenu() {
    return Spawn(Menu::LevelFail);
}
// Spawns the same template as Instantiate_LevelFailMenu. Unlike LevelFailWithDelay, it neither
// waits nor touches the head-up display.
GameObject* GameManager::instantiateLevelFailWithoutDelay() {
    return Spawn(Menu::LevelFailWithoutDelay);
}
GameObject* GameManager::Instantiate_PauseMenu() {
    return Spawn(Menu::Pause);
}
GameObject* GameManager::InstantiateSettingsMenu() {
    return Spawn(Menu::Settings);
}
GameObject* GameManager::InstantiateQuitMenu() {
    return Spawn(Menu::Quit);
}
// Gives nullptr once the app is rated, because its row has the rule UnlessRated.
GameObject* GameManager::Instantiate_ReviewMenu() {
    return Spawn(Menu::Review);
}
// Gives nullptr while a name menu is already open, so a second call does not stack another on top.
GameObject* GameManager::Instantiate_SetNameMenu() {
    return Spawn(Menu::SetName);
}
GameObject* GameManager::Instantiate_CrossPromotionListner() {
    return Spawn(Menu::CrossPromotion);
}
GameObject* GameManager::Instantiate_Reward() {
    return Spawn(Menu::Reward);
}
GameObject* GameManager::Instantiate_Tutorial() {
    return Spawn(Menu::TutorialScreen);
}
GameObject* GameManager::Instantiate_LowCoins() {
    return Spawn(Menu::LowCoins);
}
GameObject* GameManager::Instantiate_SureMenu() {
    return Spawn(Menu::Sure);
}
GameObject* GameManager::Instantiate_OptionsMenu() {
    return Spawn(Menu::Options);
}
GameObject* GameManager::Instantiate_TryAgainMenu() {
    return Spawn(Menu::TryAgain);
}
GameObject* GameManager::Instantiate_Leaderboard() {
    return Spawn(Menu::Leaderboard);
}
GameObject* GameManager::Instantiate_MainMenu() {
    return Spawn(Menu::MainMenu);
}
GameObject* GameManager::Instantiate_DailyReward() {
    return Spawn(Menu::DailyReward);
}

// Inside the class, Log means this method, so the logging class has to be written as
// ::tamsolo::Log.
void GameManager::Log(std::string str) {
    ::tamsolo::Log::Info(LogPrefix + str);
}
// Accepts the two strings and writes nothing.
void GameManager::Log(std::string, std::string) {}
void GameManager::Log_ImplementationError(std::string str) {
    ::tamsolo::Log::Error(ImplementationErrorPrefix + str);
}

// Uses the text lines as a ring: all turn white, the new message goes in yellow to the line at the
// cursor, and the cursor moves on. With three lines, the fourth message overwrites the first.
void GameManager::Set_DebugLog(std::string str) {
    if (!showDebug || debugTxt.empty()) return;
    for (auto& line : debugTxt) {
        if (Text* t = line.get()) t->SetColor(Color::White());
    }
    // The cursor and the list are public and can change separately, so the index is checked before
    // it is used.
    if (debugCursor < 0 || debugCursor >= static_cast<int>(debugTxt.size())) debugCursor = 0;
    if (Text* t = debugTxt[static_cast<size_t>(debugCursor)].get()) {
        t->SetText(std::move(str));
        t->SetColor(Color::Yellow());
    }
    // Moves on even if the slot held no text object; that message is then not shown.
    if (++debugCursor >= static_cast<int>(debugTxt.size())) debugCursor = 0;
}

void GameManager::DebugLogs_Status(bool val) {
    if (GameObject* canvas = debugCanvas.get()) canvas->SetActive(val);
}

// Resets only the time scale, so that game time runs at normal speed again.
void GameManager::Set_DefaultValues() {
    Time::SetTimeScale(1);
}

std::shared_ptr<Sprite> GameManager::GetRandomBGImage() {
    auto pictures = Resources::LoadAll<Sprite>(Constants::imagesFolderPath);
    // Must come before the draw, since an empty list has no valid index.
    if (pictures.empty()) {
        ::tamsolo::Log::Error(std::string("no background pictures in ") + Constants::imagesFolderPath);
        return nullptr;
    }
    // The size is passed as an exclusive upper bound: five pictures give an index from 0 to 4.
    return pictures[static_cast<size_t>(Random::Range(0, static_cast<int>(pictures.size())))];
}

// Offline, the event is dropped, not kept for later. Online, "level 3 done" is logged as
// "level_3_done".
void GameManager::Analytics_Design(std::string _event) {
    if (!Reachability()()) return;
    std::replace(_event.begin(), _event.end(), ' ', '_');
    Log("AnalyticEvent_Design = (" + _event + ")");
}

void GameManager::Analytics_ScreenShow(std::string) {
    (void)Reachability()();
}
// The three progression events are logged whether or not the internet is reachable, unlike
// Analytics_Design.
void GameManager::Analytics_Progression_Start(std::string _activity) {
    Log("Start " + _activity);
}
void GameManager::Analytics_Progression_Complete(std::string _activity) {
    Log("Complete " + _activity);
}
void GameManager::Analytics_Progression_Fail(std::string _activity) {
    Log("Fail " + _activity);
}
bool GameManager::IsNetworkAvailable() {
    return Reachability()();
}

void GameManager::NotificationHandling() {
    Progress& progress = Progress::Current();
    if (!progress.bound()) return;
    const DateTime now = Clock()();
    // While the last stored fire time is still ahead, nothing new is scheduled: if it is 18:00, a
    // call at 12:00 returns here. The test order matters, as ScheduleReminder is reached only when
    // that time has come.
    if (now < progress.record().LastNotificationFireTime() || !progress.ScheduleReminder(now)) return;
    // Read from the record again after scheduling, not taken from a copy made before it.
    Log("NEW_Notification = " + progress.record().LastNotificationFireTime().ToString());
}

// Only counts the request.
void GameManager::ShowInGameReviewDialogue() {
    ++reviewRequests;
}

void Loading::describe(Type<Loading>& t) {
    t.field("loadingBar", &Loading::loadingBar);
}

// Started on enabling and not in Start, because the same screen is switched on again for later
// loads and needs a new countdown each time.
void Loading::OnEnable() {
    StartCoroutine(HideAfterDelay());
}

Routine Loading::HideAfterDelay() {
    co_await WaitForSeconds{2.0f};
    // Hides the screen after two seconds even if the load is still running; CR_LoadScene may have
    // hidden it earlier.
    gameObject()->SetActive(false);
}

void Loading::Update() {
    GameManager* gm = Toolbox::GameManager();
    Image* bar = loadingBar.get();
    // There is no operation during the wait before a load or after its end, so the bar then keeps
    // its last fill.
    if (bar && gm && gm->async) bar->SetFillAmount(gm->async->progress());
}

}  // namespace tamsolo
