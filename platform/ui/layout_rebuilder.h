#pragma once

namespace tamsolo {

class GameObject;

/// Runs layout over a subtree: content size fitters bottom up (so a parent fits children that already
/// fitted themselves), then layout groups top down (so a child lays out inside the size its parent gave
/// it). Rect transforms are refreshed on the way, so reparented elements follow their new parent.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};

}  // namespace tamsolo
