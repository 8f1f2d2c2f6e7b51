/*
 * Writes one line per started clip to a sink that belongs to the current world. SetFile makes the
 * sink when first given a path and drops it for an empty one. Note returns before building any
 * text while there is no world or no sink.
 */
#include "platform/audio/audio_log.h"

#include <memory>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
// The log's own sink serves here too: the same cap, the same care with links and pipes.
struct AudioLogSlot {
    std::shared_ptr<Log::Sink> sink;
};
}  // namespace

void AudioLog::SetFile(const std::filesystem::path& path) {
    AudioLogSlot* slot = World::GetCurrent<AudioLogSlot>();
    if (!slot) return;
    if (path.empty()) {
        slot->sink.reset();
        return;
    }
    if (!slot->sink) {
        slot->sink = std::make_shared<Log::Sink>();
        slot->sink->SetEcho(false);
    }
    slot->sink->SetFile(path);
}

void AudioLog::Note(std::string_view source, const AudioClip& clip, bool oneShot, float volume, float pitch,
                    bool muted) {
    World* world = World::CurrentOrNull();
    AudioLogSlot* slot = World::FindCurrent<AudioLogSlot>();
    if (!world || !slot || !slot->sink) return;
    std::ostringstream line;
    // A dash stands in for an empty name, which keeps the number of columns steady: "12.5 - - shot
    // volume=0.5 pitch=1".
    line << world->time().unscaledTime << ' ' << (source.empty() ? "-" : source) << ' '
         << (clip.ResourcePath().empty() ? "-" : clip.ResourcePath()) << ' ' << (oneShot ? "shot" : "main")
         << " volume=" << volume << " pitch=" << pitch << (muted ? " muted" : "");
    slot->sink->Write(Log::Level::Info, line.str());
}

}  // namespace tamsolo
