#pragma once

#include <functional>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/services.h"
#include "platform/ui/rect.h"

namespace tamsolo {

class DrawList;
class GameObject;
class World;

/// Play without a pointer: a focus that keys (and what maps onto them: a gamepad, switches) move between
/// the things a child can press, shown as a ring.
///
/// The targets are what a tap at their centre would press now (a button, an event trigger; not one marked
/// FocusSkip, such as an ad), so a dialog
/// on top leaves only its own buttons, and a hidden or covered one is never reached; items of a scroll
/// view whose view can be tapped count too, and are scrolled into view when focused. Their order is the
/// layout's: rows from the top, each from the left. Tab and Shift+Tab step through that order, the arrows
/// go to the nearest target that way, Return and Space press the focused one as a tap would. The first
/// key shows the ring on the screen's main thing (marked FocusFirst, else its largest target) without
/// moving; when the focused
/// target goes away (a dialog closed over it, then opened again), the focus goes back to the one before.
/// A touch or click hides the ring until the next key.
///
/// Switch access: with one switch (Space) the focus steps by itself every `scanSeconds` and the switch
/// presses; with two, Space steps and Return presses. A screen that claims the press (tracing) gets the
/// switch instead, and the focus holds still meanwhile.
class FocusNavigator {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };
    enum class Scan { Off, OneSwitch, TwoSwitches };

    explicit FocusNavigator(World& world);
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// The current world's navigator, nullptr when its UI has none.
    static FocusNavigator* Current();

    /// Reads this frame's keys and touches (the UI's input step calls it after the pointer events).
    void Process();

    /// What can take the focus now, in layout order.
    std::vector<GameObject*> Targets() const;
    GameObject* focused() const { return focused_.get(); }
    /// Whether the ring is shown (a key was used since the last touch).
    bool ringShown() const { return shown_ && focused(); }

    /// Focuses `target` (one of Targets()) and shows the ring; false when it cannot take the focus.
    bool Focus(GameObject* target);
    /// Moves the focus; with no focus yet it shows the ring on the screen's main thing. False when
    /// nothing could take the focus.
    bool MoveFocus(Move move);
    /// Presses the focused target as a tap at its centre would; false when there is none.
    bool PressFocused();
    /// Hides the ring (the focus is kept for the next key).
    void Hide();

    /// While claimed (a steering screen), the arrows are left to the screen. Claims nest.
    void ClaimArrows() { ++arrowClaims_; }
    void ReleaseArrows() {
        if (arrowClaims_ > 0) --arrowClaims_;
    }
    bool arrowsClaimed() const { return arrowClaims_ > 0; }
    /// While claimed (a tracing held on Return or Space), those keys are left to the screen too.
    void ClaimPress() { ++pressClaims_; }
    void ReleasePress() {
        if (pressClaims_ > 0) --pressClaims_;
    }
    bool pressClaimed() const { return pressClaims_ > 0; }

    /// Told each time the focus lands on a target (to speak its name).
    using Listener = std::function<void(GameObject& target)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    /// The focused target's screen rectangle (pixels from the bottom left), empty without one.
    Rect FocusedRect() const;
    /// Paints the ring for an output of `outputSize` pixels.
    void Draw(DrawList& list, glm::ivec2 outputSize) const;

    /// How long the ring pulses after each move, in seconds; then it holds still (no redraw per frame).
    float pulseSeconds = 2.0f;

    /// Switch access, and how long the focus stays on each thing when it steps by itself (1 to 5 s).
    void SetScan(Scan scan, float seconds);
    Scan scan() const { return scan_; }
    float scanSeconds() const { return scanSeconds_; }
    /// Whether the key that presses went down this frame: Space with one switch, Return with two, either
    /// without switch access. What a screen that claims the press reads.
    static bool PressKeyDown();

private:
    bool IsTarget(GameObject* object) const;
    void Land(GameObject* target);
    GameObject* MainTarget(const std::vector<GameObject*>& targets) const;
    GameObject* Recover(const std::vector<GameObject*>& targets);
    void Remember(GameObject* object);
    void ProcessScan();
    void Animate();

    World& world_;
    Ref<GameObject> focused_;
    std::vector<Ref<GameObject>> history_;  // earlier focuses, newest last
    bool shown_ = false;
    float movedAt_ = -1000;
    Scan scan_ = Scan::Off;
    float scanSeconds_ = 2.0f;
    float scannedAt_ = 0;
    int arrowClaims_ = 0;
    int pressClaims_ = 0;
    uint64_t checkedVersion_ = 0;
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextListener_ = 1;
    ScopedService<FocusNavigator> slot_;
};

}  // namespace tamsolo
