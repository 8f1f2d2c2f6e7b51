#pragma once

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo::test {

/// A world whose log keeps its lines off stderr (captures still see them), for tests that provoke
/// warnings and errors on purpose. Its construction makes it current, so the echo it turns off is its own.
struct QuietWorld : World {
    QuietWorld() { Log::SetEcho(false); }
};

}  // namespace tamsolo::test
