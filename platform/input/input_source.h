#pragma once

namespace tamsolo {

/// Something that reports input (the SDL event queue, a test script). InputSystem polls every source once
/// per frame, at the start of FramePhase::Input; a source hands its events to Input::Enqueue.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll() = 0;
};

}  // namespace tamsolo
