/*
 * Times a single PlayOneShot call on OpenAL in loopback mode and on the null device. Both
 * benchmarks open their own device and hand it to one shared loop, which plays a 0.2 s tone on one
 * source. The OpenAL run is reported as skipped, with the reason given, when its device cannot be
 * opened.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_device.h"

namespace tamsolo {
namespace {

// Shots are cleared every kBurst calls, outside the timing, so the voices never run out.
constexpr int kBurst = 16;

void PlayOneShots(benchmark::State& state, AudioDevice& device) {
    auto clip = AudioClip::Tone(880.0f, 0.2f, 0.5f);
    AudioSourceId source = device.CreateSource("effects");
    device.SetVolume(source, 0.8f);
    int shots = 0;
    for (auto _ : state) {
        device.PlayOneShot(source, clip, 0.5f);
        if (++shots == kBurst) {
            state.PauseTiming();
            device.Stop(source);
            device.Update(0.016f);
            // The cast gives null for the OpenAL device, so just the null device's play log is
            // emptied; otherwise it would grow with the iteration count.
            if (auto* null = dynamic_cast<NullAudioDevice*>(&device)) null->ClearPlayLog();
            shots = 0;
            state.ResumeTiming();
        }
    }
}

void BM_PlayOneShot_OpenALLoopback(benchmark::State& state) {
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    OpenALDevice::Options options;
    options.loopback = true;
    std::string why;
    auto device = OpenALDevice::TryOpen(options, &why);
    if (!device) {
        state.SkipWithError(why.c_str());
        return;
    }
    PlayOneShots(state, *device);
}

void BM_PlayOneShot_Null(benchmark::State& state) {
    NullAudioDevice device;
    PlayOneShots(state, device);
}

BENCHMARK(BM_PlayOneShot_OpenALLoopback);
BENCHMARK(BM_PlayOneShot_Null);

}  // namespace
}  // namespace tamsolo
BENCHMARK_MAIN();
