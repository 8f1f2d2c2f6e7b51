#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/register_ads_types.h"
#include "platform/engine/headless_host.h"
#include "platform/sdk/house_ad_network.h"
#include "platform/ui/ui_test_host.h"
#include "tests/platform/sdk/recording_presenter.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// A headless world with the house network installed (init 0.25 s, loads 0.5 s, close button after 2 s),
/// a recording presenter and a fixed local clock; `ctx` runs its frames.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiTestHost::Options options;
        options.engine.frameTime = 0.05f;
        ui = std::make_unique<UiTestHost>(options);
        host = &ui->host();
        ctx.Bind(*ui);
        RegisterAdsTypes();
        presenter = std::make_shared<RecordingPresenter>();
        HouseAdSettings settings;
        settings.initLatency = 0.25f;
        settings.loadLatency = 0.5f;
        settings.closeButtonDelay = 2.0f;
        network = std::make_shared<HouseAdNetwork>(settings, presenter);
        AdNetwork::Install(network);
        now = *DateTime::FromParts(2024, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);
        AdsManager::Clock() = [this] { return now; };
    }
    void TearDown() override { ui.reset(); }

    AdsManager* MakeManager() { return host->world().CreateObject("AdsManager")->AddComponent<AdsManager>(); }
    /// A manager whose start-up requests have all completed, with the log lines so far dropped.
    AdsManager* StartedManager() {
        AdsManager* ads = MakeManager();
        ctx.WaitSeconds(1.0f);
        TakeAdLines();
        return ads;
    }

    /// The ad manager's lines since the last call, without their prefix.
    std::vector<std::string> TakeAdLines() {
        std::vector<std::string> out;
        const std::string prefix = AdsManager::LogPrefix;
        for (const Log::Line& line : host->log().Lines()) {
            if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
        }
        host->log().Clear();
        return out;
    }

    static std::string Response(int id, const char* card) {
        return "{ responseId: house-" + std::to_string(id) + ", adSource: house ads, Ads/" + card + " }";
    }

    std::unique_ptr<UiTestHost> ui;
    HeadlessHost* host = nullptr;
    TestContext ctx;
    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<HouseAdNetwork> network;
    DateTime now;
};

using Lines = std::vector<std::string>;

}  // namespace tamsolo::test
