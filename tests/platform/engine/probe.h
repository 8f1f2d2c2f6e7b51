/*
 * Gives the engine tests a component whose life can be read back: its hooks append to one shared
 * journal, while its bound fields and methods let templates, events and by-name calls change it in
 * ways a test can check. A second component without hooks stands beside it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace tamsolo::test {

/// Every hook call of every Probe, in order, as "<id>:<Hook>".
std::vector<std::string>& Journal();
/// Registers the test types (once).
void RegisterProbeTypes();

class Probe : public Component {
public:
    static void describe(Type<Probe>& t);

    std::string id;
    int count = 0;
    float speed = 1;
    std::vector<int> numbers;
    Ref<GameObject> buddy;
    Ref<Probe> other;
    Event pressed;
    EventOf<float> changed;
    // Set through SetValue and not bound in describe, so a test can tell that an event's value
    // arrived.
    float lastValue = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void SetValue(float v) { lastValue = v; }
    void Rename(std::string s) { id = std::move(s); }

private:
    // Takes the id as it is at the call: a probe "a" writes "a:Awake", and after Rename("b") its
    // later lines start with "b:".
    void Note(const char* hook) { Journal().push_back(id + ":" + hook); }
};

/// A component without per-frame hooks.
class Quiet : public Component {
public:
    static void describe(Type<Quiet>& t) { t.field("label", &Quiet::label); }
    std::string label;
};

}  // namespace tamsolo::test
