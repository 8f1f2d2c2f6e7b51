// Fuzz target for templates: any JSON text is either refused with an error line or becomes a template
// that spawns a live tree and goes again without a fault. The engine's, the renderer's and the UI's
// types are known (the screens are made of them); the app's own components are left out to keep the
// target small.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/headless_host.h"
#include "platform/engine/register_types.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<tamsolo::HeadlessHost> host = [] {
        tamsolo::RegisterEngineTypes();
        tamsolo::RegisterRenderTypes();
        tamsolo::RegisterUiTypes();
        return std::make_unique<tamsolo::HeadlessHost>();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto parsed = tamsolo::Template::Parse(text, "fuzz.json")) {
        tamsolo::GameObject* spawned = host->world().Instantiate(parsed);
        if (spawned) tamsolo::Destroy(spawned);
        host->world().Step(1.0f / 60.0f);
    }
    host->log().Clear();  // the host keeps every line; one input's must not look like a leak to the next
    return 0;
}
