#pragma once
// The game's sound: clips loaded from WAV files (cached by path), emitters that play them at a
// place in the world, one listener, a global pause and a master volume. Built on OpenAL Soft;
// with no sound device it goes on silently (one log line), keeping each sound's time so code
// that waits for a sound to end behaves the same.
//
// Emitters are shared objects handed out by the engine; an emitter that outlives its engine does
// nothing. Settings changed on an emitter take effect at the next Update (once per frame) or at
// once through Apply().
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial.h"
#include "engine/math/math.h"

namespace engine {

class AudioBackend;
struct AudioCore;

struct SoundSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0.01..3 (1 normal; 2 an octave up and twice as fast)
  bool loop = false;
  bool mute = false;
  float minDistance = 1;      // metres: full level within it
  float maxDistance = 500;    // metres: no further roll-off beyond it
  float spatialBlend = 0;     // 0 flat, 1 positional
  Vector3 position{0, 0, 0};  // world metres
};

class SoundEmitter {
 public:
  explicit SoundEmitter(std::weak_ptr<AudioCore> core) : core_(std::move(core)) {}
  ~SoundEmitter();
  SoundEmitter(const SoundEmitter&) = delete;
  SoundEmitter& operator=(const SoundEmitter&) = delete;

  SoundSettings settings;

  // A new clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

  // Plays the clip from the start (also when it was paused or already playing). Without a clip
  // it does nothing.
  void Play();
  void Stop();  // the clip and every one-shot of this emitter
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays, at settings.volume × volumeScale, never looping; it
  // follows the emitter's place and is not stopped by a new Play.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // The clip is playing (a global pause does not count as stopping it; Pause does).
  bool IsPlaying() const;
  bool IsPaused() const { return main_.userPaused; }
  float Time() const;  // seconds into the clip
  void SetTime(float seconds);
  // Pushes the settings and the listener's view of the position to the voices now.
  void Apply();

 private:
  friend class AudioEngine;
  struct Voice {
    unsigned id = 0;
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    bool heldByPause = false;  // stopped by the global pause, to go on when it lifts
    bool userPaused = false;
  };
  void ApplyVoice(AudioCore& core, const Voice& voice, bool loop) const;
  // Drops one-shots that have finished.
  void Reap(AudioCore& core);
  void SetGlobalPause(AudioCore& core, bool paused);

  std::weak_ptr<AudioCore> core_;
  std::shared_ptr<AudioClip> clip_;
  Voice main_;
  std::vector<Voice> oneShots_;
};

enum class AudioOutput {
  Device,    // the default sound device; silent when there is none
  Silent,    // never opens a device (headless runs)
  Loopback,  // renders on demand through Render() (tests)
};

class AudioEngine {
 public:
  // Loopback falls back to silent too, with a log line, where the library cannot do it.
  static std::unique_ptr<AudioEngine> Create(AudioOutput output, int loopbackFrequency = 44100);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  bool IsSilent() const;

  std::shared_ptr<SoundEmitter> CreateEmitter();

  // A WAV file by path, loaded once; a file that cannot be read logs once and gives null.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  // A baked sound by name: "sounds/<name>.wav" of the baked assets (any case), or
  // "<folder>/<name>.wav" once a folder is set. Missing ones log once and give null.
  void SetClipFolder(std::string folder) { clipFolder_ = std::move(folder); }
  std::shared_ptr<AudioClip> ClipByName(const std::string& name);

  void SetListener(const ListenerPose& pose);
  const ListenerPose& Listener() const;

  // Pauses every sound (a pause menu); sounds played meanwhile start when it lifts.
  void SetPaused(bool paused);
  bool Paused() const;
  void SetVolume(float volume);  // master volume 0..1
  float Volume() const;

  // Once per frame, with real seconds (sound goes on in real time, whatever the time scale).
  void Update(float dt);

  // Renders the next interleaved stereo frames of a loopback engine; false for other outputs.
  bool Render(std::span<float> interleavedStereo);

 private:
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  std::shared_ptr<AudioCore> core_;
  std::vector<std::weak_ptr<SoundEmitter>> emitters_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // null entries: failed loads
  std::map<std::string, std::shared_ptr<AudioClip>> namedClips_;
  std::string clipFolder_;
};

}  // namespace engine
