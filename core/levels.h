#pragma once

#include <string>

namespace tamsolo {

/// How hard each activity kind is for this child (1..3), kept per kind in the settings store beside the
/// tutorial flags, so the save record stays as it is. A kind is the catalogue's kind ("Trace", "Missing",
/// ...). The level rises after three clean finishes in a row and falls after three failed tries in a row;
/// a grown-up may hold a kind at one level.
class Levels {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 3;
    /// Finished without a mistake / finished after mistakes / a failed try.
    enum class Outcome { Clean, WithMistakes, Failed };
    enum class Step { Same, Up, Down };

    /// The level the kind plays at now: its held level, else its adaptive one (1 for a kind never played).
    static int Of(const std::string& kind);
    /// Three Clean in a row raise the adaptive level, three Failed in a row lower it; WithMistakes breaks
    /// both runs. A held kind counts nothing and never moves. Returns the step taken.
    static Step Record(const std::string& kind, Outcome outcome);
    /// 0: automatic; 1..3: held at that level.
    static int Held(const std::string& kind);
    /// Refused (false, one log line) outside 0..3 or for an empty kind.
    static bool Hold(const std::string& kind, int level);
    /// The kind whose level rose last and was not celebrated yet ("" if none); taking it clears it.
    static std::string TakeRise();
    /// Best stars (0..3) earned on one activity (by its catalogue id, e.g. "trace_A"); SetStars keeps the
    /// best, and refuses a count outside 0..3.
    static int Stars(const std::string& activity);
    static void SetStars(const std::string& activity, int stars);
};

}  // namespace tamsolo
