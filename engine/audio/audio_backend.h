#pragma once
// What the audio engine needs from a sound library: clips uploaded once, voices that play one
// clip each with a gain, a pitch and a direction, and a master gain. The engine works out every
// gain and direction itself (distance roll-off, spatial blend, listener), so backends stay thin
// and a silent backend can stand in. Internal to engine/audio.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0: none

struct VoiceParams {
  float gain = 1;   // final linear gain of this voice, 0..1
  float pitch = 1;  // playback speed, > 0
  bool loop = false;
  // Direction of the sound from the listener, in the listener's frame (x right, y up, z
  // forward), unit length; zero for a flat sound.
  Vector3 direction{0, 0, 0};
  // 0 a point in that direction, 1 all around (a partly flat sound).
  float spread = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool IsSilent() const = 0;  // true for the stand-in with no device

  // A voice playing nothing yet; 0 when the library has no voice left.
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // The clip is kept alive by the backend as long as it may be played.
  virtual void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) = 0;
  virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
  virtual void Play(VoiceId voice) = 0;  // from the start, or on from a pause
  virtual void Pause(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;             // back to the start
  virtual bool IsPlaying(VoiceId voice) const = 0;  // playing, not paused or finished
  virtual float Time(VoiceId voice) const = 0;      // seconds into the clip
  virtual void SetTime(VoiceId voice, float seconds) = 0;
  virtual void SetMasterGain(float gain) = 0;

  // Called once per frame with the real seconds elapsed (the silent backend keeps time by it).
  virtual void Advance(float dt) = 0;
  // Renders the next frames of interleaved stereo output; false for backends that cannot.
  virtual bool Render(std::span<float> interleavedStereo) = 0;
};

// An OpenAL device: the default output, or with `loopback` the rendering-on-demand device
// (ALC_SOFT_loopback) tests listen to. Null, after one log line, when it cannot be opened.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(bool loopback, int frequency);
// Plays nothing but keeps each voice's time, so game code that waits for a sound still works.
std::unique_ptr<AudioBackend> MakeSilentBackend();

}  // namespace engine
