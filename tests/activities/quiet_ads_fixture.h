#pragma once

#include "platform/sdk/house_ad_network.h"
#include "platform/sdk/ui_house_ad_presenter.h"
#include "tests/activities/activity_fixture.h"

namespace tamsolo::test {

/// The activity screens with no full-screen ad in front of them (the runner asks for one at every start):
/// an ad network that never fills, so that taps reach the activity.
class QuietAdsActivityTest : public ActivityTest {
protected:
    void SetUp() override {
        HouseAdSettings settings;
        settings.fillRate = 0;
        AdNetwork::Install(
            std::make_shared<HouseAdNetwork>(settings, std::make_shared<UiHouseAdPresenter>()));
        ActivityTest::SetUp();
    }
    void TearDown() override {
        ActivityTest::TearDown();
        AdNetwork::Install(nullptr);
    }
};

}  // namespace tamsolo::test
