#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_manager.h"
#include "tests/platform/sdk/recording_presenter.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// The ad manager's tests: the house network (init 0.25 s, loads 0.5 s, close button after 2 s) drawing
/// through `presenter`, a fixed local clock, frames of 0.05 s.
inline AppContext::Options AdsOptions(std::shared_ptr<RecordingPresenter> presenter) {
    AppContext::Options options{.prefix = "tamsolo-ads",
                                .frameTime = 0.05f,
                                .now = *DateTime::FromParts(2024, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local),
                                .adPresenter = std::move(presenter)};
    options.ads.initLatency = 0.25f;
    options.ads.loadLatency = 0.5f;
    options.ads.closeButtonDelay = 2.0f;
    return options;
}

/// A suite on a world with nothing in it yet but the ad network.
class AdsTest : public ::testing::Test {
protected:
    /// What the network asked to draw; made before the context, which hands it to the network.
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    AppContext ctx{AdsOptions(presenter)};
};

inline AdsManager* MakeManager(AppContext& ctx) {
    return ctx.world().CreateObject("AdsManager")->AddComponent<AdsManager>();
}

using Lines = std::vector<std::string>;

/// The ad manager's lines since the last call, without their prefix.
inline Lines TakeAdLines(Log::Capture& log) {
    Lines out;
    const std::string prefix = AdsManager::LogPrefix;
    for (const Log::Line& line : log.Lines()) {
        if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
    }
    log.Clear();
    return out;
}
inline Lines TakeAdLines(AppContext& ctx) {
    return TakeAdLines(ctx.log());
}

/// A manager whose start-up requests have all completed, with the log lines so far dropped.
inline AdsManager* StartedManager(AppContext& ctx) {
    AdsManager* ads = MakeManager(ctx);
    ctx.WaitSeconds(1.0f);
    TakeAdLines(ctx);
    return ads;
}

inline std::string Response(int id, const char* card) {
    return "{ responseId: house-" + std::to_string(id) + ", adSource: house ads, Ads/" + card + " }";
}

}  // namespace tamsolo::test
