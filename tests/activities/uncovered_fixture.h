#pragma once

#include "tests/activities/activity_fixture.h"

namespace tamsolo::test {

/// Activity screens with nothing in front of them, so that taps reach the activity: the runner asks for a
/// full-screen ad at every start (here the network never fills) and offers the cross-promotion popup at
/// some starts of a session (StartUncovered starts each activity as the session's first).
class UncoveredActivityTest : public ActivityTest {
protected:
    HouseAdSettings Ads() const override {
        HouseAdSettings settings;
        settings.fillRate = 0;
        return settings;
    }
    GameObject* StartUncovered(const std::string& path) {
        if (GameManager* gm = Toolbox::GameManager()) gm->sessionActivityStarts = 0;
        return StartObject(path);
    }
};

}  // namespace tamsolo::test
