/*
 * Plays sources through a fixed set of OpenAL voices made when the device opens. Starting a clip
 * fetches or uploads its buffer, takes a voice from the free list and sets it up; stopping, or
 * Reap finding the voice finished, puts it back. Buffers are cached by clip address with a weak
 * reference, and Update frees those whose clip is gone. OpenAL calls act on the context that is
 * current, so the public methods call MakeCurrent before touching voices or buffers, and the
 * private helpers rely on that. Opening fails cleanly into an error text, which Open turns into a
 * silent device.
 */
#include "platform/audio/openal_device.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"

namespace tamsolo {

namespace {

// Extension functions are looked up by name at run time and may come back null. The cast is
// unchecked, so Fn must be the type that belongs to the name.
template <typename Fn>
Fn AlcProc(const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}

// The preset value means that a failed query reads as stopped, which lets Reap take the voice
// back.
ALint StateOf(ALuint voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

// Every buffer is stereo so that, with direct channels, a mono clip reaches both ears at its own level
// instead of being panned to the centre at about -4.5 dB.
template <typename Out, typename In, typename Convert>
std::vector<Out> Stereo(std::span<const In> in, int channels, Convert convert) {
    // Mono samples a, b become a, a, b, b; stereo input keeps its order and count. Each sample is
    // converted once and then duplicated.
    std::vector<Out> out;
    out.reserve(channels == 2 ? in.size() : in.size() * 2);
    for (In sample : in) {
        out.push_back(convert(sample));
        if (channels == 1) out.push_back(out.back());
    }
    return out;
}

int16_t ToInt16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// Never returns null: when no OpenAL device opens, the reason is logged and the caller gets a null
// device with the same interface.
std::unique_ptr<AudioDevice> OpenALDevice::Open(const Options& options) {
    std::string why;
    if (auto device = TryOpen(options, &why)) return device;
    Log::Warning("audio: " + why + "; sounds are kept silent");
    return std::make_unique<NullAudioDevice>();
}

std::unique_ptr<OpenALDevice> OpenALDevice::TryOpen(const Options& options, std::string* error) {
    // Fills the optional error text and yields the null that each failing path returns.
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (options.voiceCount < 1) return fail("an OpenAL device needs at least one voice");

    ALCdevice* device = nullptr;
    std::vector<ALCint> attributes;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    if (options.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return fail("OpenAL has no loopback device");
        auto openLoopback = AlcProc<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
        auto supported = AlcProc<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
        render = AlcProc<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
        // All three functions are fetched before the device is opened, so this exit has nothing to
        // close.
        if (!openLoopback || !supported || !render) return fail("OpenAL has no loopback device");
        device = openLoopback(nullptr);
        if (!device) return fail("the OpenAL loopback device does not open");
        // The rate is tested first, so a zero or negative one never reaches OpenAL.
        if (options.sampleRate <= 0 ||
            !supported(device, options.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            // Nothing owns the device yet, so each failure up to the creation of self has to close
            // it by hand.
            alcCloseDevice(device);
            return fail("the OpenAL loopback device cannot mix stereo floats at " +
                        std::to_string(options.sampleRate) + " Hz");
        }
        // No limiter or HRTF: rendered levels must be the sources' own.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      options.sampleRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE,
                      0};
    } else {
        const std::string& name = options.deviceName;
        // A null name asks OpenAL for the default output.
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        if (!device) {
            return fail(name.empty() ? "no audio output device opens"
                                     : "the audio output \"" + name + "\" does not open");
        }
    }

    // Null attributes leave the format to the output device; the loopback list is pairs of key and
    // value ended by a 0.
    ALCcontext* context = alcCreateContext(device, attributes.empty() ? nullptr : attributes.data());
    // The context has to be current before the constructor runs, since that asks it for its
    // extensions.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return fail("OpenAL makes no context on the audio output");
    }
    // A loopback device mixes at the rate asked for; a real output chooses its own, so the actual
    // rate is read back.
    ALCint rate = options.sampleRate;
    if (!options.loopback) alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);

    // From here self owns device and context, and a later failure closes both through the
    // destructor.
    std::unique_ptr<OpenALDevice> self(new OpenALDevice(device, context, rate));
    self->renderSamples_ = render;
    self->voices_.resize(static_cast<size_t>(options.voiceCount));
    // Reading the error also clears it, so the check below sees only what alGenSources did.
    alGetError();
    alGenSources(options.voiceCount, self->voices_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No voices were made, and an empty list keeps the destructor from deleting names that do
        // not exist.
        self->voices_.clear();
        return fail("OpenAL cannot make " + std::to_string(options.voiceCount) + " voices");
    }
    for (ALuint v : self->voices_) {
        // Placing each voice at the listener with no rolloff takes distance out of the level,
        // leaving the gain set by volume and mute.
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v, AL_ROLLOFF_FACTOR, 0.0f);
        if (self->directChannels_) alSourcei(v, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    // Voices are taken from the back, so the reversed order hands out the first one first: of v0,
    // v1, v2 the list holds v2, v1, v0.
    self->freeVoices_.assign(self->voices_.rbegin(), self->voices_.rend());
    return self;
}

OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context, int sampleRate)
    : device_(device), context_(context), sampleRate_(sampleRate), sources_(Tag()) {
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels");
}

// Tears down in dependency order: voices go before buffers, because OpenAL refuses to delete a
// buffer still attached to a source, and the context is released before it is destroyed, then the
// device closed. No context is current afterwards; another device makes its own current at its
// next call.
OpenALDevice::~OpenALDevice() {
    MakeCurrent();
    if (!voices_.empty()) {
        alSourceStopv(static_cast<ALsizei>(voices_.size()), voices_.data());
        alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    }
    for (auto& [clip, cached] : buffers_)
        alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Mixes the next stretch of sound into out as interleaved stereo, so 960 floats are 480 frames. On
// a device not opened as loopback, out is left untouched.
void OpenALDevice::Render(std::span<float> out) {
    if (!renderSamples_) return;
    renderSamples_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

void OpenALDevice::MakeCurrent() const {
    // Contexts are process-wide; a test may hold more than one device.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's OpenAL buffer, uploading it on first use, or 0 when it is refused. Asking for
// the samples decodes a clip loaded from a file, so its first play carries that cost. A refusal is
// not cached: the next play tries, and warns, again.
ALuint OpenALDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.buffer;
        // A dead clip's address came back for a new one.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }

    auto refuse = [&](const char* why) {
        Log::Warning("audio: clip \"" + clip->ResourcePath() + "\" is not played: " + why);
        return ALuint{0};
    };
    std::vector<int16_t> pcm16;
    std::vector<float> pcmFloat;
    // Float clips stay float where the extension exists and are otherwise reduced to 16 bits;
    // 16-bit clips go through as they are.
    if (clip->format() == AudioClip::Format::Float32 && floatBuffers_) {
        pcmFloat = Stereo<float>(clip->pcmFloat(), clip->channels(), [](float s) { return s; });
    } else if (clip->format() == AudioClip::Format::Float32) {
        pcm16 = Stereo<int16_t>(clip->pcmFloat(), clip->channels(), ToInt16);
    } else {
        pcm16 = Stereo<int16_t>(clip->pcm16(), clip->channels(), [](int16_t s) { return s; });
    }
    // At most one of the two vectors has samples, and which one is empty also selects the upload
    // format below. Sizes count the doubled mono samples.
    size_t bytes = pcmFloat.empty() ? pcm16.size() * sizeof(int16_t) : pcmFloat.size() * sizeof(float);
    // OpenAL takes the size as a signed int; at 4 bytes per 16-bit stereo frame the limit is about
    // 536 million frames.
    if (bytes > static_cast<size_t>(INT_MAX)) return refuse("too long for one OpenAL buffer");

    ALuint buffer = 0;
    // Clears any older error, so that the check after the upload judges only this buffer.
    alGetError();
    alGenBuffers(1, &buffer);
    if (pcmFloat.empty()) {
        alBufferData(buffer, AL_FORMAT_STEREO16, pcm16.data(), static_cast<ALsizei>(bytes),
                     clip->frequency());
    } else {
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, pcmFloat.data(), static_cast<ALsizei>(bytes),
                     clip->frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
        // Harmless if no buffer was made, since OpenAL ignores deletion of name 0.
        alDeleteBuffers(1, &buffer);
        return refuse("OpenAL refuses its samples");
    }
    // The cache holds the clip weakly, so it does not keep a clip alive that nobody else uses.
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Starts clip on a free voice with the source's current settings. Gives nothing when the buffer is
// refused or every voice is busy; a sounding voice is never cut off to make room.
std::optional<OpenALDevice::Voice> OpenALDevice::StartVoice(const Source& s,
                                                            std::shared_ptr<const AudioClip> clip,
                                                            float volumeScale, bool loop) {
    // Comes before a voice is taken, so a refused clip cannot lose one from the free list.
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) return std::nullopt;
    // Voices may have finished since the last Update, so they are collected before giving up. This
    // can also remove shots of s itself.
    if (freeVoices_.empty()) Reap();
    if (freeVoices_.empty()) {
        Log::Warning("audio: all " + std::to_string(voices_.size()) + " voices are busy; \"" +
                     clip->ResourcePath() + "\" is dropped");
        return std::nullopt;
    }
    ALuint v = freeVoices_.back();
    freeVoices_.pop_back();
    // A reused voice still has its last user's settings, so each one that varies is written again
    // before playing.
    alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
    // Volume 0.5 with scale 0.5 gives gain 0.25. The listener volume is left out, as OpenAL
    // applies it to the whole context.
    alSourcef(v, AL_GAIN, s.mute ? 0.0f : s.volume * volumeScale);
    alSourcef(v, AL_PITCH, s.pitch);
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(v);
    return Voice{v, std::move(clip), volumeScale};
}

// Stops first because OpenAL does not let the buffer of a playing or paused source be changed;
// detaching it then allows the buffer to be deleted. The caller must drop its Voice, or the same
// name would be in use twice.
void OpenALDevice::ReleaseVoice(Voice& v) {
    alSourceStop(v.al);
    alSourcei(v.al, AL_BUFFER, 0);
    freeVoices_.push_back(v.al);
}

// Each shot keeps its own volumeScale, so its level relative to the source survives later volume
// changes; unmuting restores it as well.
void OpenALDevice::ApplyGain(const Source& s) {
    if (s.main) alSourcef(s.main->al, AL_GAIN, s.mute ? 0.0f : s.volume);
    for (const Voice& v : s.shots)
        alSourcef(v.al, AL_GAIN, s.mute ? 0.0f : s.volume * v.volumeScale);
}

// Collects voices that have played to their end. Paused voices report a different state and are
// kept, and a looping one does not stop by itself.
void OpenALDevice::Reap() {
    sources_.ForEach([this](Source& s) {
        if (s.main && StateOf(s.main->al) == AL_STOPPED) {
            ReleaseVoice(*s.main);
            s.main.reset();
        }
        std::erase_if(s.shots, [this](Voice& v) {
            if (StateOf(v.al) != AL_STOPPED) return false;
            ReleaseVoice(v);
            return true;
        });
    });
}

// The name is ignored; this device keeps no play log.
AudioSourceId OpenALDevice::CreateSource(std::string_view) {
    return sources_.Create(Source{});
}

void OpenALDevice::DestroySource(AudioSourceId source) {
    // Hands the voices back while the source can still be found; destroying it first would lose
    // them from the free list for good.
    Stop(source);
    sources_.Destroy(source);
}

bool OpenALDevice::IsValid(AudioSourceId source) const {
    return sources_.Get(source) != nullptr;
}

void OpenALDevice::SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) {
    Source* s = sources_.Get(source);
    // The same clip again changes nothing, so the main clip plays on.
    if (!s || s->clip == clip) return;
    MakeCurrent();
    s->clip = std::move(clip);
    if (s->main) {
        ReleaseVoice(*s->main);
        s->main.reset();
    }
}

std::shared_ptr<const AudioClip> OpenALDevice::Clip(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->clip : nullptr;
}

void OpenALDevice::Play(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s || !s->clip) return;
    MakeCurrent();
    // Releasing the old voice first means a restart finds a free voice even when all were busy. If
    // the start then fails, the source is left without a main clip playing.
    if (s->main) {
        ReleaseVoice(*s->main);
        s->main.reset();
    }
    s->main = StartVoice(*s, s->clip, 1.0f, s->loop);
}

void OpenALDevice::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                               float volumeScale) {
    Source* s = sources_.Get(source);
    if (!s || !clip) return;
    MakeCurrent();
    // A dropped shot leaves no entry behind; shots never loop, so each one ends and is reaped.
    if (auto voice = StartVoice(*s, std::move(clip), ClampVolume(volumeScale), false))
        s->shots.push_back(*voice);
}

void OpenALDevice::Stop(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    if (s->main) ReleaseVoice(*s->main);
    s->main.reset();
    // Each voice goes back to the free list before the entries naming it are cleared.
    for (Voice& v : s->shots)
        ReleaseVoice(v);
    s->shots.clear();
}

void OpenALDevice::Pause(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    // OpenAL pauses only a playing source, so a voice that has already finished stays stopped and
    // can still be reaped.
    if (s->main) alSourcePause(s->main->al);
    for (const Voice& v : s->shots)
        alSourcePause(v.al);
}

void OpenALDevice::UnPause(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    // Playing a stopped voice would restart it; only held ones resume.
    if (s->main && StateOf(s->main->al) == AL_PAUSED) alSourcePlay(s->main->al);
    for (const Voice& v : s->shots) {
        if (StateOf(v.al) == AL_PAUSED) alSourcePlay(v.al);
    }
}

void OpenALDevice::SetLoop(AudioSourceId source, bool loop) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    s->loop = loop;
    // Also applied to the sounding voice: with looping switched off, it plays to the end of the
    // current pass and stops.
    if (s->main) alSourcei(s->main->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALDevice::Loop(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s && s->loop;
}

void OpenALDevice::SetMute(AudioSourceId source, bool mute) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    // Only the gain changes, so muted voices keep moving through their clips and still occupy a
    // voice.
    s->mute = mute;
    ApplyGain(*s);
}

bool OpenALDevice::Mute(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s && s->mute;
}

void OpenALDevice::SetVolume(AudioSourceId source, float volume) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    s->volume = ClampVolume(volume);
    ApplyGain(*s);
}

float OpenALDevice::Volume(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->volume : 0.0f;
}

void OpenALDevice::SetPitch(AudioSourceId source, float pitch) {
    Source* s = sources_.Get(source);
    if (!s) return;
    MakeCurrent();
    // The lower clamp keeps the value above zero, as OpenAL requires of a pitch.
    s->pitch = ClampPitch(pitch);
    if (s->main) alSourcef(s->main->al, AL_PITCH, s->pitch);
    for (const Voice& v : s->shots)
        alSourcef(v.al, AL_PITCH, s->pitch);
}

float OpenALDevice::Pitch(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->pitch : 1.0f;
}

bool OpenALDevice::IsPlaying(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    if (!s) return false;
    // Asks OpenAL for the state, so a voice that has ended reads as stopped even before Update
    // reaps it.
    MakeCurrent();
    if (s->main && StateOf(s->main->al) == AL_PLAYING) return true;
    return std::any_of(s->shots.begin(), s->shots.end(),
                       [](const Voice& v) { return StateOf(v.al) == AL_PLAYING; });
}

float OpenALDevice::Time(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    if (!s || !s->main) return 0.0f;
    MakeCurrent();
    // Stays 0 if the query fails; a voice that has stopped but is not yet reaped reports 0 too.
    ALfloat seconds = 0;
    alGetSourcef(s->main->al, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALDevice::SetListenerVolume(float volume) {
    // The listener gain belongs to the context, so the wrong one current would change another
    // device's loudness.
    MakeCurrent();
    listenerVolume_ = ClampVolume(volume);
    alListenerf(AL_GAIN, listenerVolume_);
}

float OpenALDevice::ListenerVolume() const {
    return listenerVolume_;
}

// The frame time is unused because OpenAL advances playback itself.
void OpenALDevice::Update(float) {
    MakeCurrent();
    // Runs before the buffers are freed, as it detaches finished voices from theirs, and an
    // attached buffer cannot be deleted.
    Reap();
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

}  // namespace tamsolo
