/*
 * Keeps the sources and listeners that registered themselves and, on each Render, copies their
 * state into the AudioEngine before updating it. References that have gone null are erased before
 * the others are used.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output, int loopbackFrequency)
    : audio_(AudioEngine::Create(output, loopbackFrequency)) {}

AudioSystem& AudioSystem::Current() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
  return *engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
}

void AudioSystem::Register(AudioSource* source) {
  sources_.emplace_back(source);
}
void AudioSystem::Register(AudioListener* listener) {
  listeners_.emplace_back(listener);
}

void AudioSystem::Sync() {
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  for (const auto& l : listeners_) {
    // The list is in order of registration, so the first active listener wins. With none active,
    // the engine keeps its last pose.
    if (!l->IsActiveAndEnabled()) continue;
    const Transform& t = l->transform();
    audio_->SetListener({t.Position(), t.Rotation()});
    break;
  }
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const auto& s : sources_)
    s->Sync();
}

void AudioSystem::Render() {
  // Must come before Update, which computes gains and directions from these positions.
  Sync();
  audio_->Update(static_cast<float>(Engine::Current().TimeData().unscaledDeltaTime));
}

}  // namespace engine
