#pragma once
// The audio engine hooked into the engine's frame: after LateUpdate it moves every AudioSource's
// emitter to its object's place, puts the listener where the active AudioListener is, and lets
// the sound library catch up. The app adds it with the output it wants:
//   engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
// Code that needs sound in an engine without one (tests, tools) gets a silent one added.
#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(AudioOutput output = AudioOutput::Device, int loopbackFrequency = 44100);

  // Late in the frame's render hooks; the order among them does not matter to sound.
  int Order() const override { return 900; }
  void Render() override;

  AudioEngine& Audio() { return *audio_; }

  // The current engine's audio system, adding a silent one when it has none.
  static AudioSystem& Current();

  // Called by the components when they come to life.
  void Register(AudioSource* source);
  void Register(AudioListener* listener);

  // Moves emitters and the listener now (Render does it every frame).
  void Sync();

 private:
  std::unique_ptr<AudioEngine> audio_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
