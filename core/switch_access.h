#pragma once

#include <string>

namespace tamsolo {

/// The grown-ups' switch access setting, kept in the key-value store and handed to the keys' focus: off,
/// one switch stepping by itself every 1 to 5 seconds, or two switches.
namespace SwitchAccess {

/// The store's keys: the mode (0 off, 1 one switch, 2 two switches) and the seconds of a step.
inline constexpr const char* kModeKey = "SwitchAccess";
inline constexpr const char* kSecondsKey = "SwitchAccessSeconds";

/// Gives the current world's focus the stored setting (a value out of range reads as off, or 2 s).
void Apply();
/// The next setting in turn (off, one switch at 1 … 5 s, two switches, off again), stored and applied.
void Next();
/// The setting as a grown-up reads it on the button.
std::string Describe();

}  // namespace SwitchAccess

}  // namespace tamsolo
