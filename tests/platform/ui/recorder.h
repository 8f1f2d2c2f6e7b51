/*
 * Gives authored events a target whose calls become lines of text, so a test can compare their
 * order and arguments with one vector in a single check.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace tamsolo::test {

/// Notes the calls that authored events make, as "Method" or "Method:argument".
class Recorder : public Component {
public:
    static void describe(Type<Recorder>& t) {
        t.method<&Recorder::Bump>("Bump")
            .method<&Recorder::Took>("Took")
            .method<&Recorder::Value>("Value")
            .method<&Recorder::Said>("Said");
    }
    static void Register() { RegisterType<Recorder>("Recorder"); }

    void Bump() { calls.push_back("Bump"); }
    void Took(GameObject* o) { calls.push_back("Took:" + (o ? o->name : std::string("none"))); }
    // The cast drops the fraction, so 62.9 would be noted as "Value:62"; this suits sliders that
    // hold whole numbers.
    void Value(float v) { calls.push_back("Value:" + std::to_string(static_cast<int>(v))); }
    void Said(std::string s) { calls.push_back("Said:" + s); }

    std::vector<std::string> calls;
};

}  // namespace tamsolo::test
