// OpenAL Soft. Every source is placed relative to a listener fixed at the origin and the distance
// model is off: the engine hands over final gains and directions (audio_backend.h).
#include <algorithm>
#include <map>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/library_output.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Voice ids are OpenAL source names, with 0 for none. voiceClips_ holds each live voice and its
// clip, null until one is set, and is consulted first so that unknown ids are ignored. buffers_
// keeps one upload per clip until the backend dies, shared by the voices that play it. Use() has
// to precede the al calls because they act on whichever context is current.
class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
      : device_(device), context_(context), loopback_(loopback) {
    Use();
    alDistanceModel(AL_NONE);
    // Without this extension the spread is left out and sounds stay points.
    radius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    if (loopback_)
      render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
          alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  }

  ~OpenAlBackend() override {
    Use();
    // The order matters: OpenAL will not delete a buffer that is still attached to a source, and
    // the context and device must outlive both.
    for (const auto& [id, clip] : voiceClips_) {
      const ALuint source = id;
      alSourceStop(source);
      alDeleteSources(1, &source);
    }
    for (const auto& [clip, buffer] : buffers_)
      alDeleteBuffers(1, &buffer.name);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  bool IsSilent() const override { return false; }

  VoiceId CreateVoice() override {
    Use();
    // Clears any older error, so that the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    voiceClips_[source] = nullptr;
    return source;
  }

  void DestroyVoice(VoiceId voice) override {
    // Nothing is erased for an unknown or already destroyed id, so destroying twice does nothing.
    if (!voiceClips_.erase(voice)) return;
    Use();
    const ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }

  void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override {
    auto it = voiceClips_.find(voice);
    if (it == voiceClips_.end()) return;
    Use();
    // OpenAL refuses a new buffer on a playing or paused source, so the source is stopped and its
    // old buffer detached first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    it->second = clip;
    if (!clip) return;
    const ALuint buffer = BufferFor(clip);
    // If the upload was refused, the voice keeps its clip but has no buffer, and playing it gives
    // no sound.
    if (buffer) alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  }

  void SetParams(VoiceId voice, const VoiceParams& p) override {
    if (!voiceClips_.contains(voice)) return;
    Use();
    alSourcef(voice, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
    alSourcef(voice, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // The engine's frame is left-handed with z forward; OpenAL's looks down -z.
    alSource3f(voice, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    if (radius_) alSourcef(voice, AL_SOURCE_RADIUS, std::clamp(p.spread, 0.0f, 1.0f));
  }

  void Play(VoiceId voice) override {
    if (!HasClip(voice)) return;
    Use();
    alSourcePlay(voice);
  }
  void Pause(VoiceId voice) override {
    if (!HasClip(voice)) return;
    Use();
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(voice);
  }
  void Stop(VoiceId voice) override {
    if (!HasClip(voice)) return;
    Use();
    alSourceStop(voice);
    // Returns the source to its initial state at offset 0, so the next Play begins at the start.
    alSourceRewind(voice);
  }
  bool IsPlaying(VoiceId voice) const override {
    if (!HasClip(voice)) return false;
    Use();
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Paused, stopped and never started sources all give false, which is why emitters keep their
    // own flag for the global pause.
    return state == AL_PLAYING;
  }
  float Time(VoiceId voice) const override {
    if (!HasClip(voice)) return 0.0f;
    Use();
    ALfloat seconds = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  void SetTime(VoiceId voice, float seconds) override {
    if (!HasClip(voice)) return;
    Use();
    // OpenAL rejects an offset past the end, so the limit lies just short of it: asking for 5
    // seconds in a 2 second clip gives 1.9999. For an empty clip the inner max keeps the upper
    // bound at 0.
    const float length = voiceClips_.at(voice)->Length();
    alSourcef(voice, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f)));
  }
  void SetMasterGain(float gain) override {
    Use();
    // The listener's gain scales all sources together, so a new master volume needs no pass over
    // the voices.
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  }
  // Time moves on as the device plays or as Render is called, so the step is not needed.
  void Advance(float) override {}

  bool Render(std::span<float> interleavedStereo) override {
    if (!loopback_ || !render_) return false;
    Use();
    // The span counts floats and a stereo frame takes two, so 1024 floats ask for 512 frames.
    render_(device_, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
    return true;
  }

 private:
  struct Buffer {
    ALuint name = 0;
    std::shared_ptr<AudioClip> clip;  // keeps the address from being reused while uploaded
  };

  void Use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }
  // False for an unknown id as well as for a voice without a clip, so callers can use the stored
  // clip after this one test.
  bool HasClip(VoiceId voice) const {
    auto it = voiceClips_.find(voice);
    return it != voiceClips_.end() && it->second;
  }

  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.name;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->Samples();
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip->Frequency());
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning("Sound " + clip->Name() + ": the sound library refused it");
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
    // A refusal is stored as 0, so that clip is warned about once and not uploaded again.
    buffers_[clip.get()] = {buffer, clip};
    return buffer;
  }

  // The backend owns both from construction on; its destructor destroys the context and closes the
  // device.
  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  bool radius_ = false;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  std::map<ALuint, std::shared_ptr<AudioClip>> voiceClips_;
  std::map<const AudioClip*, Buffer> buffers_;
};

std::unique_ptr<AudioBackend> OpenLoopback(int frequency) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    Log::Warning("Audio: the sound library cannot render on demand (no ALC_SOFT_loopback)");
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) {
    Log::Warning("Audio: cannot open a loopback device");
    return nullptr;
  }
  // Float stereo matches the interleaved span that Render fills.
  std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,           ALC_FREQUENCY,   frequency};
  // Plain stereo panning: head-related filtering would colour the levels tests measure.
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF") == ALC_TRUE) {
    attrs.push_back(ALC_HRTF_SOFT);
    attrs.push_back(ALC_FALSE);
  }
  // OpenAL reads attribute pairs until it meets a 0; without it the read would run past the
  // vector.
  attrs.push_back(0);
  ALCcontext* context = alcCreateContext(device, attrs.data());
  if (!context) {
    // No backend exists yet to own the device, so it is closed by hand.
    alcCloseDevice(device);
    Log::Warning("Audio: cannot create a loopback context");
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, true);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlBackend(bool loopback, int frequency) {
  if (loopback) return OpenLoopback(frequency);
  LibraryOutputCatcher libraryOutput;
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  // Restores stderr before the messages below, so that only the library's output during opening is
  // caught.
  libraryOutput.Release("Sound library");
  if (!device) {
    Log::Warning("Audio: no sound device could be opened; the game plays silently");
    return nullptr;
  }
  if (!context) {
    alcCloseDevice(device);
    Log::Warning("Audio: the sound device refused a context; the game plays silently");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("Audio: playing on ") + (name ? name : "the default device"));
  return std::make_unique<OpenAlBackend>(device, context, false);
}

}  // namespace engine
