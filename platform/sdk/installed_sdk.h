#pragma once

#include <memory>

#include "platform/engine/world.h"

namespace tamsolo {

/// The SDK of one interface that the app installed in a world. The world's slot keeps it alive; a
/// caller (or a worker that calls back later) holds its own shared or weak pointer, so the SDK outlives
/// a world that goes while it is still in use. Main thread only, like every other world service.
template <class Sdk>
struct InstalledSdk {
    std::shared_ptr<Sdk> sdk;

    /// The current world's SDK; nullptr without a world or before one is installed.
    static std::shared_ptr<Sdk> Current() {
        const InstalledSdk* slot = World::FindCurrent<InstalledSdk>();
        return slot ? slot->sdk : nullptr;
    }
    /// Replaces the current world's SDK; nullptr removes it.
    static void Install(std::shared_ptr<Sdk> sdk) {
        World::Current().services().Get<InstalledSdk>().sdk = std::move(sdk);
    }
};

}  // namespace tamsolo
