#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "activities/tracing/tracing_activity.h"
#include "ads/ads_manager.h"
#include "menu_steps.h"
#include "menus/cross_promotion_listner.h"
#include "platform/net/http_client.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/net/local_http_server.h"

namespace tamsolo::test {
namespace {

using namespace std::chrono_literals;

// SetUp() builds the app's configuration URL from this path and ServeAll() registers the document
// under it, so both sides must keep using the same constant. A path without a route is answered
// with 404.
constexpr const char* kConfigPath = "/gamesdata/games_server_data.json";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string ReadAsset(const std::string& path) {
    return ReadFile(std::string(TAMSOLO_SOURCE_DIR) + "/assets/" + path);
}

/// What the test server answers for one path.
struct Route {
    // The cases below fill this struct by position, as in {200, "", true} for a hanging answer, so
    // the order of the members matters.
    int status = 200;
    std::string body;
    bool hang = false;  ///< accept, read the request, never answer
    size_t filler = 0;  ///< a body of this many bytes instead
};

/// The real app with a real HTTP server on a free loopback port standing in for the maker's
/// configuration server, and a client with short limits pumped by the frame loop.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartAtConsent(ctx);
        ::setenv("no_proxy", "*", 1);
        ::setenv("NO_PROXY", "*", 1);
        // The handler looks the path up at the moment of the request, so a route may be added or
        // replaced after the server has started.
        server = std::make_unique<LocalHttpServer>([this](int socket, const std::string& request) {
            Route route;
            {
                // The route is copied under the lock and answered after its release; otherwise a
                // hanging or very large answer would block Serve() in the test meanwhile.
                std::lock_guard lock(mutex);
                auto it = routes.find(LocalHttpServer::PathOf(request));
                route = it != routes.end() ? it->second : Route{404, "<h1>Not here</h1>"};
            }
            // A hanging route ignores its body and filler, and a filler size above zero replaces
            // the body.
            if (route.hang)
                LocalHttpServer::WaitForClose(socket);
            else if (route.filler)
                LocalHttpServer::Send(socket,
                                      LocalHttpServer::Reply(route.status, std::string(route.filler, 'x')));
            else
                LocalHttpServer::Send(socket, LocalHttpServer::Reply(route.status, route.body));
        });
        HttpClient::Options options;
        // Both limits lie well below the 15 seconds that Download() is ready to wait, so a request
        // to a silent server ends in its own timeout and not in Download() giving up.
        options.connectTimeout = 2s;
        options.totalTimeout = 3s;
        client = std::make_unique<HttpClient>(options);
        // Results reach the app when this system pumps the client, once per frame in the input
        // phase. Without stepped frames a finished request would have no effect.
        pump = ctx.world().AddSystem(FramePhase::Input, [this] { client->Pump(); });
        // The database gets a plain pointer while the fixture keeps ownership, which is why the
        // client has to outlive the app.
        Toolbox::DB()->httpClient = client.get();
        // This replaces the configuration address for the test. Tests that want a failed download
        // overwrite it again before they start the main scene.
        GameManager::ConfigUrlFlag() = server->Url(kConfigPath);
        picture = ReadAsset("Online/cp_colours.png");
    }
    // A second call for the same path replaces the first answer; the broken picture tests rely on
    // this to spoil one picture after ServeAll().
    void Serve(const std::string& path, Route route) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(route);
    }
    /// A document whose cpData lists `bundles` ("me" is this app), each with the picture at /cp/<i>.png,
    /// and one gameData entry for this app per element of `ownCpIndex`.
    std::string Document(const std::vector<std::string>& bundles, std::vector<int> ownCpIndex = {0},
                         const std::string& settings = "") {
        std::string doc = "{\"gameData\": [";
        // The settings text is pasted directly behind the cpIndex number, so it must bring its own
        // leading comma, as in `, "showAdDelay": 30`. With ownCpIndex {1, 3} the document gets two
        // entries for this app, both with the same settings.
        for (size_t i = 0; i < ownCpIndex.size(); ++i) {
            doc += std::string(i ? "," : "") + "{\"appBundle\": \"" + Application::Identifier() +
                   "\", \"cpIndex\": " + std::to_string(ownCpIndex[i]) + settings + "}";
        }
        doc += "], \"cpData\": [";
        // Names and pictures are numbered by position while links use the bundle: for {"me", "b"}
        // the second entry is called "App 1", has the picture /cp/1.png and a link ending in "b".
        // The picture address comes from the running server, so a document can be built only after
        // SetUp().
        for (size_t i = 0; i < bundles.size(); ++i) {
            const std::string bundle = bundles[i] == "me" ? Application::Identifier() : bundles[i];
            doc += std::string(i ? "," : "") + "{\"appBundle\": \"" + bundle + "\", \"appName\": \"App " +
                   std::to_string(i) + "\", \"appLink\": \"https://store.example/" + bundle +
                   "\", \"texturePath\": \"" + server->Url("/cp/" + std::to_string(i) + ".png") + "\"}";
        }
        return doc + "]}";
    }
    /// Serves the document and a picture for each of its `count` entries.
    void ServeAll(const std::string& doc, size_t count) {
        // The count must match the number of entries in the document; a picture beyond it would
        // have no route and get a 404.
        Serve(kConfigPath, {200, doc});
        for (size_t i = 0; i < count; ++i)
            Serve("/cp/" + std::to_string(i) + ".png", {200, picture});
    }

    /// Steps frames (in real time, for the requests) until nothing is outstanding for a few frames.
    void Download() {
        Toolbox::GameManager()->StartOnlineData();
        // On reaching this limit the loop just ends without reporting a failure, and the
        // expectations that follow in the test have to notice the missing data.
        const auto giveUp = std::chrono::steady_clock::now() + 15s;
        int quiet = 0;
        // One frame without outstanding requests is not taken as the end, since the next picture
        // may be requested just after the previous one has been handled. Three such frames in a
        // row are needed, and a new request sets the count back to 0.
        while (quiet < 3 && std::chrono::steady_clock::now() < giveUp) {
            ctx.Frames();
            quiet = client->Outstanding() == 0 ? quiet + 1 : 0;
            // While a request is under way the loop waits here for up to 20 ms, which lets real
            // time pass for the network without spinning through frames.
            if (quiet == 0) client->WaitForResults(20ms);
        }
    }

    DB* db() { return Toolbox::DB(); }
    // Counts lines, not occurrences: a line that contains the text twice adds one.
    size_t LinesWith(std::string_view text) {
        size_t n = 0;
        for (const Log::Line& line : ctx.log().Lines())
            n += line.text.find(text) != std::string::npos;
        return n;
    }
    // Looks at whatever the log still holds, including lines from the app's start. A test that
    // means a single step clears the log first or compares two counts from LinesWith().
    bool Logged(std::string_view text) { return LinesWith(text) > 0; }
    /// The index of the entry shown by the last popup, from its "CP_Show" report.
    int LastShown() {
        std::string bundle;
        for (const Log::Line& line : ctx.log().Lines()) {
            const auto at = line.text.find("AnalyticEvent_Design = (CP_Show_");
            // The searched text is 32 characters long, and 33 also takes off the closing bracket.
            // For "AnalyticEvent_Design = (CP_Show_b)" the position is 0 and the size 34, so one
            // character, "b", is left. Later matches overwrite earlier ones, which leaves the last
            // popup's bundle.
            if (at != std::string::npos) bundle = line.text.substr(at + 32, line.text.size() - at - 33);
        }
        // The bundle is turned back into an index of the current entries. The result is -1 if
        // nothing was reported or the bundle is not listed, and the first match if a bundle is
        // listed twice.
        const auto& entries = db()->serverPrefs.cpData;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].appBundle == bundle) return static_cast<int>(i);
        return -1;
    }
    // A popup already marked for destruction counts as gone, so callers get null as soon as it has
    // been closed.
    GameObject* Popup() {
        GameObject* popup = ctx.Find("CrossPromotion(Clone)");
        return popup && !popup->IsDestroyPending() ? popup : nullptr;
    }
    /// Opens the popup, notes the entry shown and closes it (if it has not closed itself).
    int ShowAndClose() {
        Toolbox::GameManager()->Instantiate_CrossPromotionListner();
        ctx.Frames();
        // The entry is read from the log and not from the popup, so this also works for a popup
        // that has closed itself during the frame before.
        const int shown = LastShown();
        if (Popup()) ctx.Click("CrossPromotion(Clone)/Panel/Close");
        ctx.Frames();
        EXPECT_EQ(Popup(), nullptr);
        return shown;
    }

    // The mutex and the routes are declared ahead of the server because its handler uses both:
    // members are destroyed in reverse order, so the server goes first.
    std::mutex mutex;
    std::map<std::string, Route> routes;
    std::unique_ptr<LocalHttpServer> server;
    std::unique_ptr<HttpClient> client;
    World::SystemId pump = 0;
    std::string picture;
    // Declared last, so that the app goes before the client and the server it talks to.
    AppContext ctx{MenusOptions()};
};

// One document and the entry indices its popups should show. The length of `shown` also sets how
// many popups the test opens.
struct SequenceCase {
    const char* name;
    std::vector<std::string> bundles;
    std::vector<int> shown;
};

class PopupSequenceTest : public OnlineTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(PopupSequenceTest, SuccessivePopupsStepThroughTheEntriesSkippingThisApp) {
    const SequenceCase& c = GetParam();
    ServeAll(Document(c.bundles), c.bundles.size());
    StartMain(ctx);
    // The download must be over before the first popup, since the expected indices refer to the
    // served document and not to the built-in entries.
    Download();
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size(); ++i)
        shown.push_back(ShowAndClose());
    EXPECT_EQ(shown, c.shown);
}

// The index starts at 0, but after the last entry it wraps to 1: four other apps give 0, 1, 2, 3
// and then 1 again. With this app at index 2 the sequence is 0, 1, 3, 1, 3, and with a single
// entry the index stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, PopupSequenceTest,
    ::testing::Values(SequenceCase{"FourOthers", {"a", "b", "c", "d"}, {0, 1, 2, 3, 1, 2, 3, 1}},
                      SequenceCase{"ThisAppSecondOfFour", {"a", "b", "me", "d"}, {0, 1, 3, 1, 3, 1}},
                      SequenceCase{"ThisAppFirst", {"me", "b", "c", "d"}, {1, 2, 3, 1, 2, 3}},
                      SequenceCase{"OneEntry", {"a"}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<SequenceCase>& param) { return std::string(param.param.name); });

TEST_F(OnlineTest, TheLastPictureInitialisesTheAdsOnceAndEveryPictureIsKept) {
    ServeAll(Document({"a", "b", "c"}), 3);
    StartMain(ctx);
    // Initialisations from before the download may already be in the log, so the test compares
    // counts and expects exactly one more.
    const size_t before = LinesWith("Ads=Initializing");
    Download();
    EXPECT_EQ(LinesWith("Ads=Initializing"), before + 1);
    ASSERT_EQ(db()->serverPrefs.cpData.size(), 3u);
    for (const CrossPromotionData& entry : db()->serverPrefs.cpData) {
        ASSERT_TRUE(entry.tex);
        // 800 by 600 is the size of the asset that the server hands out for each of the three
        // entries.
        EXPECT_EQ(entry.tex->nativeSize(), glm::vec2(800, 600));
    }
    // The main menu's two buttons show the first two promoted apps.
    ctx.Frames();
    EXPECT_EQ(ctx.Find("MainMenu/TopBar/MoreApps1/Label")->GetComponent<Text>()->text(), "App 0");
    EXPECT_EQ(ctx.Find("MainMenu/TopBar/MoreApps2/Picture")->GetComponent<Image>()->sprite(),
              db()->serverPrefs.cpData[1].tex);
}

// `second` is the answer for the picture of entry 1, and `logged` is a piece of the log line that
// the failure must leave.
struct BrokenPictureCase {
    const char* name;
    Route second;
    const char* logged;
};

class BrokenPictureTest : public OnlineTest, public ::testing::WithParamInterface<BrokenPictureCase> {};

// Pictures are fetched one after another, and the last one sets off the initialisation of the ads.
// A failure at entry 1 therefore leaves entry 2 without a request and the ads without a further
// initialisation.
TEST_P(BrokenPictureTest, TheChainStopsAtTheSecondPictureAndItsPopupClosesAtOnce) {
    ServeAll(Document({"a", "b", "c"}), 3);
    // This has to follow ServeAll(), which would otherwise put the intact picture back in this
    // route.
    Serve("/cp/1.png", GetParam().second);
    StartMain(ctx);
    const size_t before = LinesWith("Ads=Initializing");
    Download();
    const auto& entries = db()->serverPrefs.cpData;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].tex);
    EXPECT_FALSE(entries[1].tex);
    EXPECT_FALSE(entries[2].tex);
    EXPECT_TRUE(Logged(GetParam().logged));
    EXPECT_EQ(LinesWith("Ads=Initializing"), before);
    EXPECT_EQ(server->Accepted(), 3);  // the document and two pictures: the third is never asked for
    // The first popup still works and moves the index from 0 to 1, which sets up the next step
    // with the entry that has no picture.
    EXPECT_EQ(ShowAndClose(), 0);
    // Entry 1 has no picture: its popup closes by itself and the index moves on.
    Toolbox::GameManager()->Instantiate_CrossPromotionListner();
    ctx.Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(db()->GetMyAppGameData()->cpIndex, 2);
}

// The three failures happen at different stages: an error status, a body that begins with the PNG
// signature but holds no picture, and a body of 50 × 1,048,576 = 52,428,800 bytes that goes over
// the client's size limit.
INSTANTIATE_TEST_SUITE_P(
    Failures, BrokenPictureTest,
    ::testing::Values(
        BrokenPictureCase{"NotFound", {404, "<h1>Not here</h1>"}, "HTTP status 404"},
        BrokenPictureCase{"Damaged", {200, "\x89PNG\r\n\x1a\n broken"}, "Picture cannot be decoded"},
        BrokenPictureCase{"FiftyMebibytes", {200, "", false, 50u << 20}, "larger than the limit"}),
    [](const ::testing::TestParamInfo<BrokenPictureCase>& param) { return std::string(param.param.name); });

// A document listing thousands of apps: the first sixteen others are used, in order, and the chain ends
// at the last of them as it would at the end of the list.
TEST_F(OnlineTest, AHostileDocumentPromotesTheFirstSixteenOtherApps) {
    std::vector<std::string> bundles;
    for (int i = 0; i < 3000; ++i)
        bundles.push_back(i == 2 ? "me" : "app" + std::to_string(i));
    ServeAll(Document(bundles), 30);
    StartMain(ctx);
    const size_t before = LinesWith("Ads=Initializing");
    Download();
    const auto& entries = db()->serverPrefs.cpData;
    ASSERT_EQ(entries.size(), kMaxPromotedApps + 1);  // this app's own entry does not count
    EXPECT_EQ(entries.back().appBundle, "app16");
    for (const CrossPromotionData& entry : entries)
        EXPECT_TRUE(entry.tex) << entry.appBundle;
    EXPECT_EQ(server->Accepted(), 1 + 17);
    EXPECT_EQ(LinesWith("Ads=Initializing"), before + 1);
    EXPECT_TRUE(Logged("the last 2983 entries are left out"));
    for (int expected : {0, 1, 3})
        EXPECT_EQ(ShowAndClose(), expected);
}

// Pictures are kept at the size the popup shows them, whatever size they come in.
TEST_F(OnlineTest, AHugePictureIsKeptNoLargerThanThePopupShowsIt) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tamsolo-huge-" + std::to_string(::getpid()) + ".png");
    SDL_Surface* huge = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(huge, nullptr);
    SDL_FillRect(huge, nullptr, SDL_MapRGBA(huge->format, 200, 40, 90, 255));
    ASSERT_EQ(IMG_SavePNG(huge, file.c_str()), 0);
    SDL_FreeSurface(huge);
    picture = ReadFile(file);
    std::filesystem::remove(file);
    ServeAll(Document({"a", "b"}), 2);
    StartMain(ctx);
    Download();
    for (const CrossPromotionData& entry : db()->serverPrefs.cpData) {
        ASSERT_TRUE(entry.tex) << entry.appBundle;
        EXPECT_EQ(entry.tex->nativeSize(), glm::vec2(690, 690));
    }
}

// The two entries for this app differ only in cpIndex, 1 and 3, so both the stored index and the
// entry shown reveal which of them was taken.
TEST_F(OnlineTest, OfTwoEntriesForThisAppTheSecondIsUsed) {
    ServeAll(Document({"a", "b", "c", "d"}, {1, 3}), 4);
    StartMain(ctx);
    Download();
    ASSERT_NE(db()->GetMyAppGameData(), nullptr);
    EXPECT_EQ(db()->GetMyAppGameData()->cpIndex, 3);
    EXPECT_EQ(ShowAndClose(), 3);
}

TEST_F(OnlineTest, AnHtmlErrorPageIsAParseFailureAndTheBuiltInConfigurationStays) {
    Serve(kConfigPath, {500, "<html><body><h1>500 Internal Server Error</h1></body></html>"});
    StartMain(ctx);
    // A copy, not a reference: the download works on the original, and the comparison below needs
    // the state from before it.
    const ServerPrefs builtIn = db()->serverPrefs;
    Download();
    EXPECT_TRUE(Logged(std::string(GameManager::LogPrefix) + "Server Prefs Getting Failed!"));
    ASSERT_EQ(db()->serverPrefs.cpData.size(), builtIn.cpData.size());
    EXPECT_EQ(db()->serverPrefs.cpData[1].appBundle, builtIn.cpData[1].appBundle);
}

TEST_F(OnlineTest, AServerThatNeverAnswersHoldsUpNoFrameAndEndsInTheTimeout) {
    Serve(kConfigPath, {200, "", true});
    StartMain(ctx);
    // Started directly and not through Download(), which would step frames until the request has
    // ended and so hide whether frames go on meanwhile.
    Toolbox::GameManager()->StartOnlineData();
    // Frames go on while the request waits: the download has not ended after many of them.
    ctx.Frames(30);
    EXPECT_FALSE(Logged("Error: "));
    EXPECT_EQ(client->Outstanding(), 1u);
    // Now the test does wait: the client's total limit of 3 seconds ends the request and the error
    // line appears.
    Download();
    EXPECT_TRUE(Logged("Error: "));
    EXPECT_EQ(db()->serverPrefs.cpData.size(), 4u);  // the built-in configuration
}

TEST_F(OnlineTest, OfflineTheBuiltInConfigurationShowsItsShippedPicture) {
    // The test's server does not listen on this port, so the request fails and the shipped entries
    // remain in use.
    GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/gamesdata/games_server_data.json";
    StartMain(ctx);
    Download();
    EXPECT_TRUE(Logged("Error: "));
    // Entry 0 is this app, so the first popup shows the first promoted app.
    Toolbox::GameManager()->Instantiate_CrossPromotionListner();
    ctx.Frames();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(LastShown(), 1);
    EXPECT_EQ(ctx.Find("CrossPromotion(Clone)/Panel/Picture")->GetComponent<Image>()->sprite(),
              Resources::Load<Sprite>("Online/cp_colours"));
    EXPECT_EQ(ctx.Find("CrossPromotion(Clone)/Panel/Name")->GetComponent<Text>()->text(), "Colours");
}

TEST_F(OnlineTest, ThePictureOpensTheStorePageOnlyBehindTheGate) {
    ServeAll(Document({"me", "b", "c"}), 3);
    StartMain(ctx);
    Download();
    Toolbox::GameManager()->Instantiate_CrossPromotionListner();
    ctx.Frames();
    ctx.Click("CrossPromotion(Clone)/Panel/Picture");
    // The press on the picture has only raised the gate: nothing is reported as opened and the
    // popup is still there. The report and the link follow once the gate is passed.
    EXPECT_FALSE(Logged("CP_Open"));
    ASSERT_NE(Popup(), nullptr);
    PassGate(ctx);
    EXPECT_TRUE(Logged("AnalyticEvent_Design = (CP_Open_b)"));
    EXPECT_EQ(ctx.Opened(1), std::vector<std::string>{"https://store.example/b"});
    ctx.Frames();
    EXPECT_EQ(Popup(), nullptr);
    // Entry 0 is this app, so entry 1 was shown, and the index has moved on to 2.
    EXPECT_EQ(db()->GetMyAppGameData()->cpIndex, 2);
}

struct PacingCase {
    const char* name;
    std::string settings;  ///< extra keys of this app's entry; none: the built-in configuration
    double firstStart;     ///< session seconds of the first of 10 starts, 12 s apart
    // How many of the ten starts are expected to show an interstitial.
    int interstitials;
};

class PacingTest : public OnlineTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, TenActivityStartsInTwoMinutesShowWhatTheConfigurationAllows) {
    const PacingCase& c = GetParam();
    if (c.settings.empty())
        GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/offline";
    else
        ServeAll(Document({"a", "b"}, {0}, c.settings), 2);
    double now = 0;
    AdsManager::SessionClock() = [&] { return now; };
    StartMain(ctx);
    Download();
    ctx.WaitSeconds(2.0f);                                      // the interstitial has loaded
    auto activity = Resources::Load<Template>("Menues/Pause");  // any template will do
    int shows = 0;
    for (int start = 0; start < 10; ++start) {
        now = c.firstStart + 12.0 * start;
        ctx.log().Clear();
        std::shared_ptr<InterstitialAd> ready = AdsManager::instance->interstitialAdView;
        if (ready && !ready->CanShowAd()) ready.reset();  // still on screen from the start before
        Toolbox::GameplayScript()->StartActivity(activity);
        if (Logged("Ads=Showing interstitial ad.")) {
            ++shows;
        } else if (ready && !Popup()) {
            // Paced or switched off, the ready ad is kept: no new request, and the line says why.
            EXPECT_EQ(AdsManager::instance->interstitialAdView, ready);
            std::vector<std::string> lines;
            for (const Log::Line& line : ctx.log().Lines())
                if (line.text.rfind(AdsManager::LogPrefix, 0) == 0) lines.push_back(line.text);
            EXPECT_EQ(lines, std::vector<std::string>{std::string(AdsManager::LogPrefix) +
                                                      AdsManager::PacedMessage});
        }
        ctx.WaitSeconds(1.0f);
        if (Popup()) ctx.Click("CrossPromotion(Clone)/Panel/Close");
    }
    EXPECT_EQ(shows, c.interstitials);
}

// With a delay of 30 seconds the interstitials come at 36, 72 and 108 seconds, the first starts
// that lie at least 30 seconds after the session's beginning or the previous ad. That makes three,
// and the start at 0 shows none. "InterstitialsOff" sets the delay to 0, so the switch alone must
// hold the ads back.
INSTANTIATE_TEST_SUITE_P(
    Configurations, PacingTest,
    ::testing::Values(PacingCase{"BuiltIn", "", 0, 0}, PacingCase{"BuiltInLaterInTheSession", "", 170, 1},
                      PacingCase{"InterstitialsOff", ", \"showIAds\": false, \"showAdDelay\": 0", 500, 0},
                      PacingCase{"ShortDelay", ", \"showAdDelay\": 30", 0, 3}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(TAMSOLO_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FirstSessionTest : public OnlineTest, public ::testing::WithParamInterface<const char*> {
protected:
    /// The sample configuration of tools/config-server, its pictures on the test server.
    void ServeSample() {
        const std::string sample = "tools/config-server/www";
        std::string doc = ReadSource(sample + kConfigPath);
        ASSERT_FALSE(doc.empty());
        const std::string address = "http://127.0.0.1:8765/";
        for (size_t at; (at = doc.find(address)) != std::string::npos;)
            doc.replace(at, address.size(), server->Url("/"));
        Serve(kConfigPath, {200, doc});
        for (const char* name : {"academy", "colours", "numbers", "shapes"}) {
            const std::string path = std::string("/gamesdata/cp/") + name + ".png";
            Serve(path, {200, ReadSource(sample + path)});
        }
    }
};

// Every interruption of play (interstitial, cross-promotion popup, review prompt at a start or on leaving
// a sub-menu) is paced as one over a first session of 20 activity starts in 10 minutes.
TEST_P(FirstSessionTest, NoInterruptionInTheFirstMinutesNorTwoWithinTheDelay) {
    const bool sample = std::string(GetParam()) == "Sample";
    if (sample)
        ServeSample();
    else
        GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/offline";
    double now = 0;
    AdsManager::SessionClock() = [&] { return now; };
    StartMain(ctx);
    Download();
    ASSERT_EQ(db()->serverPrefs.cpData.size(), 4u);
    ASSERT_EQ(db()->CurrentAppSettings().showAdDelay, 180);
    const std::vector<int> positions = sample ? std::vector<int>{2, 6, 12} : std::vector<int>{5, 15, 30};
    ASSERT_EQ(db()->CurrentAppSettings().showCpAtPositions, positions);
    ctx.WaitSeconds(1.0f);  // the interstitial has loaded
    ProbeActivity("Activities/SessionProbe");
    GameManager* gm = Toolbox::GameManager();
    std::vector<std::pair<double, std::string>> interruptions;
    for (int start = 0; start < 20; ++start) {
        now = 30.0 * start;
        ctx.log().Clear();
        const int reviews = gm->reviewRequests;
        ctx.StartActivity("Activities/SessionProbe");
        if (Logged("Ads=Showing interstitial ad.")) interruptions.emplace_back(now, "interstitial");
        if (Popup()) interruptions.emplace_back(now, "cross-promotion");
        if (gm->reviewRequests != reviews) interruptions.emplace_back(now, "review prompt");
        if (Popup()) ctx.Click("CrossPromotion(Clone)/Panel/Close");
        if (ctx.adNetwork().IsShowingFullScreen()) {
            ctx.adNetwork().OfferClose(ctx.adNetwork().showingFullScreenId());
            ctx.adNetwork().PressClose();
        }
        ctx.WaitSeconds(0.6f);  // the next interstitial loads
        // The child plays, leaves the activity and then the sub-menu, which may ask for a review.
        now += 20;
        Toolbox::GameplayScript()->EndActivity(Toolbox::GameplayScript()->RunningActivity());
        ctx.Frames();
        ctx.Click(CellPath(1, 0));
        ctx.Click("SubMenu/TopBar/Back");
        if (ctx.CountRoots("Review(Clone)")) {
            interruptions.emplace_back(now, "review popup");
            ctx.Click("Review(Clone)/Panel/Close");
        }
    }
    ASSERT_FALSE(interruptions.empty());
    std::string seen;
    for (const auto& [at, what] : interruptions)
        seen += what + " at " + std::to_string(at) + " s; ";
    SCOPED_TRACE(seen);
    EXPECT_GE(interruptions.front().first, 180);
    for (size_t i = 1; i < interruptions.size(); ++i)
        EXPECT_GE(interruptions[i].first - interruptions[i - 1].first, 180);
}

INSTANTIATE_TEST_SUITE_P(Configurations, FirstSessionTest, ::testing::Values("BuiltIn", "Sample"),
                         [](const auto& param) { return std::string(param.param); });

TEST_F(OnlineTest, BannersSwitchedOffAreNeitherHeldNorShown) {
    ServeAll(Document({"a", "b"}, {0}, ", \"showBAds\": false"), 2);
    StartMain(ctx);
    ctx.WaitSeconds(1.0f);
    ASSERT_TRUE(AdsManager::instance->bannerAdView);  // the built-in configuration lets banners through
    Download();                                       // the last picture initialises the ads again
    ctx.WaitSeconds(1.0f);
    // Asking outright for the banner must not bring it back either, so the check comes after this
    // call and not just after the initialisation.
    AdsManager::instance->ShowLoadedBanner();
    EXPECT_FALSE(AdsManager::instance->bannerAdView);
}

TEST_F(OnlineTest, AtAConfiguredActivityStartThePopupTakesTheInterstitialsPlace) {
    // Position 2 stands for the second activity start. The delay of 0 keeps pacing from holding
    // back an interstitial, so its absence there is the popup's doing.
    ServeAll(Document({"me", "b", "c"}, {0}, ", \"showCpAtPositions\": [2], \"showAdDelay\": 0"), 3);
    StartMain(ctx);
    Download();
    auto activity = Resources::Load<Template>("Menues/Pause");
    Toolbox::GameplayScript()->StartActivity(activity);
    ctx.Frames();
    EXPECT_EQ(Popup(), nullptr);
    ctx.log().Clear();
    Toolbox::GameplayScript()->StartActivity(activity);
    ctx.Frames();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Logged("Ads=Showing interstitial ad."));
    // Neither line may appear: the interstitial is not shown, and it is not even tried and found
    // missing.
    EXPECT_FALSE(Logged("Ads=Interstitial ad is not ready yet."));
    EXPECT_EQ(ctx.Find("CrossPromotion(Clone)/Panel/Picture")->GetComponent<Image>()->sprite(),
              db()->serverPrefs.cpData[1].tex);
}

TEST_F(OnlineTest, AnActivitysTitleWaitsUntilTheInterstitialThatCoversItHasClosed) {
    GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/offline";
    double now = 0;
    AdsManager::SessionClock() = [&] { return now; };
    StartMain(ctx);
    Download();
    ctx.WaitSeconds(2.0f);  // the interstitial has loaded
    now = 200;              // past the built-in delay before the first one
    Toolbox::GameplayScript()->StartActivity(Resources::Load<Template>("Activities/Trace_upper_A"));
    ASSERT_TRUE(Logged("Ads=Showing interstitial ad."));
    auto* activity = ctx.Find("Trace_upper_A(Clone)")->GetComponent<TracingActivity>();
    ASSERT_TRUE(activity && activity->titleSound);
    // The path is noted while the activity is covered, and the play log is then searched for this
    // one clip.
    const std::string title = activity->titleSound->ResourcePath();
    ctx.WaitSeconds(3.0f);
    EXPECT_EQ(ctx.Plays(title), 0);  // the ad covers the activity: nothing is said under it
    const std::string close = "HouseAdsCanvas/FullScreenAd/Close";
    // The ad's close button is not there from the start, so the test gives it up to 6 seconds to
    // appear before clicking it.
    ASSERT_TRUE(ctx.WaitUntil([&] { return ctx.Shown(close); }, 6.0f));
    ctx.Click(close);
    ASSERT_TRUE(ctx.WaitUntil([&] { return ctx.Plays(title) > 0; }, 1.0f));
    // The wait above ends at the first play; this makes sure that the title was not started twice.
    EXPECT_EQ(ctx.Plays(title), 1);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), activity->titleSound);
    EXPECT_TRUE(Logged("Ads=Interstitial Ad full screen content closed."));
}

}  // namespace
}  // namespace tamsolo::test
