#pragma once

#include <functional>
#include <string>

namespace tamsolo {

/// A screen that runs an action handed to it once an adult has passed it (the parental gate).
class GatedActionReceiver {
public:
    virtual ~GatedActionReceiver() = default;
    virtual void SetGatedAction(std::function<void()> action) = 0;
};

/// A screen that shows a message typed by a character (the tutorial popup).
class CharacterMessageReceiver {
public:
    virtual ~CharacterMessageReceiver() = default;
    virtual void UpdateMsg(const std::string& text, int character) = 0;
};

}  // namespace tamsolo
