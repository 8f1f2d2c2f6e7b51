#pragma once

namespace tamsolo {

/// Registers the types of every subsystem, once.
void RegisterAllTypes();

}  // namespace tamsolo
