#pragma once
// A sound played from an object: its clip, level and pitch, and how it fades with distance. The
// sound follows the object's position every frame. Disabling the component or its object stops
// it; with playOnAwake it starts again each time it is enabled.
//
// In data files:
//   "AudioSource": { "clip": "engine_hum", "loop": true, "volume": 0.2, "minDistance": 100,
//                    "spatialBlend": 1 }
#include <memory>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"

namespace engine {

class SoundEmitter;

class AudioSource final : public Component {
  RC_COMPONENT(AudioSource)

 public:
  AudioClipRef clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0.01..3
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float minDistance = 1;    // metres: full level within it, then minDistance / distance
  float maxDistance = 500;  // metres: no further fading beyond it
  float spatialBlend = 0;   // 0 flat (heard the same everywhere), 1 positional

  // Plays the clip from the start; does nothing without a clip or while disabled.
  void Play();
  void Stop();  // also ends the one-shots
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  bool IsPlaying() const;
  float Time() const;  // seconds into the clip
  void SetTime(float seconds);

  void Describe(Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  SoundEmitter& Emitter();
  // Copies the fields and the object's position to the emitter.
  void Sync();
  bool CanPlay();

  std::shared_ptr<SoundEmitter> emitter_;
  bool warnedDisabled_ = false;
};

}  // namespace engine
