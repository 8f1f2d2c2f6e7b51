// Fuzz target for --script files: any text is either refused naming a line or read into steps whose
// numbers are all finite.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/ui_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto steps = tamsolo::ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!steps) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const tamsolo::ScriptStep& step : *steps) {
        if (!std::isfinite(step.seconds) || step.seconds < 0) std::abort();
        for (const auto& p : step.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
        }
    }
    return 0;
}
