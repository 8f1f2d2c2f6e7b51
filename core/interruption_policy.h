#pragma once

#include <optional>

namespace tamsolo {

/// Everything that interrupts play is paced as one: the interstitial, the cross-promotion popup offered
/// in its place and the review prompt. None comes in a session's first `showAdDelay` seconds (this app's
/// entry of the configuration in force), none within that long of another, and the review prompt waits
/// for the session's second finished activity, so it never follows the first one. The current world's;
/// its clock is the ad manager's session clock.
class InterruptionPolicy {
public:
    static InterruptionPolicy& Current();

    /// The seconds to keep clear of interruptions; 0 (nothing paced) without a DB.
    static double Delay();
    /// Whether something may interrupt play now.
    bool Due() const;
    bool ReviewDue() const { return Due() && finishedActivities_ >= 2; }
    /// Something interrupted play now.
    void Interrupted();
    void ActivityFinished() { ++finishedActivities_; }

    /// At an activity start (the `sessionStart`-th of the session, the `lifetimeStart`-th of the record):
    /// offers the cross-promotion popup at its positions in the interstitial's place, else the review
    /// prompt at its counts, then asks the ad manager for an interstitial, each only when due; the
    /// activity's lines wait while what was shown covers it.
    void AtActivityStart(int sessionStart, int lifetimeStart);

private:
    std::optional<double> last_;
    int finishedActivities_ = 0;
};

}  // namespace tamsolo
