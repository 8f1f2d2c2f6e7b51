/*
 * Ties input sources to the world's frame: the constructor registers one step that polls them in
 * the order added, may drop presses, then processes the frame.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/input.h"

namespace tamsolo {

InputSystem::InputSystem(World& world) : world_(world) {
    systemId_ = world_.AddSystem(FramePhase::Input, [this] { PollAndProcess(); });
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(systemId_);
}

void InputSystem::AddSource(InputSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void InputSystem::RemoveSource(InputSource& source) {
    std::erase(sources_, &source);
}

void InputSystem::PollAndProcess() {
    for (InputSource* source : sources_)
        source->Poll();
    // Asked after polling, since the poll is what brings in this frame's presses.
    if (screenStale_ && screenStale_()) Input::DropPresses();
    Input::ProcessFrame(&world_);
}

}  // namespace tamsolo
