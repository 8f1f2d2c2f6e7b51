#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/required_resources.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"
#include "platform/services/date_time.h"

namespace tamsolo {

class Text;

/// One row of the template table: the operation that spawns it (the name a control binds), where its
/// template is, what the operation hands the copy, and the rule that may hold the spawn back.
struct MenuTemplate {
    enum class Arg : uint8_t { None, Text, Activity, Action, TextAndCharacter };
    enum class Rule : uint8_t {
        Always,
        UnlessRated,    ///< nothing once the player has rated the app
        UnlessOpen,     ///< nothing while a `listener` is in the scene
        ReplacingOpen,  ///< the object of the open `listener`, if any, goes first
    };

    std::string_view operation;
    bool inMenuFolder;  ///< under Constants::menuFolderPath; else at the top of the resources
    std::string_view name;
    Arg arg = Arg::None;
    Rule rule = Rule::Always;
    std::string_view listener = {};

    std::string Path() const;
};

/// The app's long-lived manager on the app object: start-up, scene loads with the loading screen, every
/// menu and popup spawned from its template, the app's log lines, analytics, reminder and review hooks.
class GameManager : public Component {
public:
    static void describe(Type<GameManager>& t);

    static constexpr const char* LinkFailedMessage = "This link could not be opened on this device";

    float levelCompleteDelay = 2;
    float levelFailDelay = 2;
    /// The scene load under way, until the end of the frame in which its progress reads 1.
    std::shared_ptr<AsyncOperation> async;
    Ref<GameObject> loadingObj;
    /// One picture per sticker kind; the index is the sticker kind.
    std::vector<std::shared_ptr<Sprite>> rewardImages;
    /// One entry per activity: what unlocking it costs.
    std::vector<RequiredResources> requiredResources;
    bool showDebug = false;
    Ref<GameObject> debugCanvas;
    std::vector<Ref<Text>> debugTxt;
    int debugCursor = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Starts the download of the online configuration, once per process: called when the main scene
    /// is first loaded, which on a first start happens only after the consent notice has been closed.
    void StartOnlineData();
    /// The configuration address: --config-url, else the key-value store's "ServerPrefsLink" (for
    /// testing), else the maker's address in Constants.
    static std::string ServerPrefsAddress();
    /// The address given with --config-url; empty when none was.
    static std::string& ConfigUrlFlag();

    // Scenes.
    void LoadScene(int _id, bool _showLoading, float _delay);
    Routine CR_LoadScene(int _id, bool _showLoading, float _delay);
    /// The pictures a scene's wait decodes ahead, in bytes of pixels.
    static constexpr size_t kPrepareBudget = 2u << 20;
    void Instantiate_Loading();

    // Level ends: the head-up display goes, the menu follows after the delay.
    void LevelCompleteWithDelay();
    void LevelFailWithDelay();
    Routine LevelCompleteAfterDelay();
    Routine LevelFailAfterDelay();

    // Menus and popups, each from its row of Templates().
    enum class Menu : uint8_t {
        Consent,
        Message,
        UnlockActivity,
        ParentCheck,
        Tutorial,
        TutorialMessage,
        LevelComplete,
        LevelFail,
        LevelFailWithoutDelay,
        Pause,
        Settings,
        Quit,
        Review,
        SetName,
        CrossPromotion,
        Reward,
        TutorialScreen,
        LowCoins,
        Sure,
        Options,
        TryAgain,
        Leaderboard,
        MainMenu,
        DailyReward,
        Count
    };
    using TemplateTable = std::array<MenuTemplate, static_cast<size_t>(Menu::Count)>;
    static const TemplateTable& Templates();
    /// Spawns the row's template when its rule allows; nullptr when it does not or the template is missing.
    GameObject* Spawn(Menu menu);

    GameObject* Instantiate_Consent();
    GameObject* InstantiatePopup_Message(std::string str);
    GameObject* InstantiatePopup_UnlockActivity(int _activity);
    GameObject* InstantiatePopup_ParentCheck(std::function<void()> _action);
    GameObject* InstantiatePopup_Tutorial();
    GameObject* InstantiatePopup_Tutorial(std::string str, int charac);
    GameObject* Instantiate_LevelCompleteMenu();
    GameObject* Instantiate_LevelFailMenu();
    GameObject* instantiateLevelFailWithoutDelay();
    GameObject* Instantiate_PauseMenu();
    GameObject* InstantiateSettingsMenu();
    GameObject* InstantiateQuitMenu();
    GameObject* Instantiate_ReviewMenu();
    GameObject* Instantiate_SetNameMenu();
    GameObject* Instantiate_CrossPromotionListner();
    GameObject* Instantiate_Reward();
    GameObject* Instantiate_Tutorial();
    GameObject* Instantiate_LowCoins();
    GameObject* Instantiate_SureMenu();
    GameObject* Instantiate_OptionsMenu();
    GameObject* Instantiate_TryAgainMenu();
    GameObject* Instantiate_Leaderboard();
    GameObject* Instantiate_MainMenu();
    GameObject* Instantiate_DailyReward();

    // Log lines.
    void Log(std::string str);
    void Log(std::string str, std::string col);
    void Log_ImplementationError(std::string str);
    void Set_DebugLog(std::string str);
    void DebugLogs_Status(bool val);

    void Set_DefaultValues();
    std::shared_ptr<Sprite> GetRandomBGImage();

    // Analytics, reminder and review.
    void Analytics_Design(std::string _event);
    void Analytics_ScreenShow(std::string _screenName);
    void Analytics_Progression_Start(std::string _activity);
    void Analytics_Progression_Complete(std::string _activity);
    void Analytics_Progression_Fail(std::string _activity);
    bool IsNetworkAvailable();
    void NotificationHandling();
    void ShowInGameReviewDialogue();

    /// Where "now" comes from: the local clock, or a fixed time in tests.
    static std::function<DateTime()>& Clock();
    /// Whether the internet is reachable: the platform's answer, or a fixed one in tests.
    static std::function<bool()>& Reachability();

    static constexpr const char* LogPrefix = "<color=yellow> LOG -> </color>";
    /// Starts the error line of a fault in a template or its content.
    static constexpr const char* ImplementationErrorPrefix = "implementation error: ";

    /// Activity starts since the process began (the saved count spans every session).
    int sessionActivityStarts = 0;

    /// How often the review hook was reached (it shows nothing on this platform).
    int reviewRequests = 0;

private:
    bool onlineDataStarted_ = false;
    void InitializeAnalytics();
    template <size_t Row>
    void BoundSpawn() {
        Spawn(static_cast<Menu>(Row));
    }
    template <size_t... Rows>
    static void DescribeSpawners(Type<GameManager>& t, std::index_sequence<Rows...>);
    // Bound-method forms for buttons (overloads cannot be bound by name).
    void Bound_Message(std::string str) { InstantiatePopup_Message(std::move(str)); }
    void Bound_Unlock(int activity) { InstantiatePopup_UnlockActivity(activity); }
    void Bound_LoadMain() { LoadScene(1, true, 0); }
    void Bound_LoadKidsWorld() { LoadScene(2, true, 0); }
};

/// Shows a loading screen's bar filling with the scene load, and hides the screen 2 s after it shows.
class Loading : public Component {
public:
    static void describe(Type<Loading>& t);

    Ref<class Image> loadingBar;

    void OnEnable() override;
    void Update() override;

private:
    Routine HideAfterDelay();
};

}  // namespace tamsolo
