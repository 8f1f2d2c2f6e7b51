/*
 * Keeps the switch access setting in the key-value store, steps it through its cycle and hands it
 * to the focus navigator. Mode and Seconds replace a bad stored value on reading, so the functions
 * below work with values in range.
 */
#include "core/switch_access.h"

#include "platform/services/key_value_store.h"
#include "platform/ui/focus_navigator.h"

namespace tamsolo::SwitchAccess {

namespace {

int Mode() {
    const int mode = KeyValueStore::GetInt(kModeKey, 0);
    return mode >= 0 && mode <= 2 ? mode : 0;
}

int Seconds() {
    const int seconds = KeyValueStore::GetInt(kSecondsKey, 2);
    return seconds >= 1 && seconds <= 5 ? seconds : 2;
}

}  // namespace

void Apply() {
    FocusNavigator* focus = FocusNavigator::Current();
    if (!focus) return;
    // Indexed by the stored mode, so the order must stay 0, 1, 2.
    const FocusNavigator::Scan modes[] = {FocusNavigator::Scan::Off, FocusNavigator::Scan::OneSwitch,
                                          FocusNavigator::Scan::TwoSwitches};
    focus->SetScan(modes[Mode()], static_cast<float>(Seconds()));
}

// The seconds stay at 5 through two switches and off; leaving off sets them back to 1.
void Next() {
    int mode = Mode(), seconds = Seconds();
    if (mode == 0) {
        mode = 1;
        seconds = 1;
    } else if (mode == 1 && seconds < 5) {
        ++seconds;
    } else {
        mode = mode == 1 ? 2 : 0;
    }
    KeyValueStore::SetInt(kModeKey, mode);
    KeyValueStore::SetInt(kSecondsKey, seconds);
    Apply();
}

std::string Describe() {
    switch (Mode()) {
        case 1:
            return "Switch: one, every " + std::to_string(Seconds()) + " s";
        case 2:
            return "Switches: two";
        default:
            return "Switch access: off";
    }
}

}  // namespace tamsolo::SwitchAccess
