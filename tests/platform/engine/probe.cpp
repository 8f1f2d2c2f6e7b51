/*
 * Ties the test component's members to the names that templates, clones and by-name calls use, and
 * holds the single hook journal that its instances share.
 */
#include "probe.h"
#include "platform/engine/reflection.h"

namespace tamsolo::test {

// Built on the first call and kept until the process ends, so entries outlast the probes that
// wrote them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// lastValue is left out, so a template cannot set it by name.
void Probe::describe(Type<Probe>& t) {
    t.field("id", &Probe::id)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("numbers", &Probe::numbers)
        .field("buddy", &Probe::buddy)
        .field("other", &Probe::other)
        .field("pressed", &Probe::pressed)
        .field("changed", &Probe::changed)
        .method<&Probe::Bump>("Bump")
        .method<&Probe::Add>("Add")
        .method<&Probe::SetValue>("SetValue")
        .method<&Probe::Rename>("Rename");
}

void RegisterProbeTypes() {
    RegisterType<Probe>("Probe");
    RegisterType<Quiet>("Quiet");
}

}  // namespace tamsolo::test
