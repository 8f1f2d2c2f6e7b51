#pragma once

#include "core/levels.h"

namespace tamsolo {

/// A child's wrong answers over one activity, for its level: Clean without one, Failed once one task (a
/// question, an order to put) took kFailAfter wrong answers, else WithMistakes.
class MistakeTally {
public:
    static constexpr int kFailAfter = 3;

    void NewTask() { here_ = 0; }
    void Wrong() {
        ++total_;
        if (++here_ >= kFailAfter) failed_ = true;
    }
    int total() const { return total_; }
    Levels::Outcome outcome() const {
        if (failed_) return Levels::Outcome::Failed;
        return total_ > 0 ? Levels::Outcome::WithMistakes : Levels::Outcome::Clean;
    }

private:
    int total_ = 0;
    int here_ = 0;
    bool failed_ = false;
};

}  // namespace tamsolo
