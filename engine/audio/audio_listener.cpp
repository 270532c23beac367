/*
 * Awake enrols the component with the current AudioSystem, while the static calls go straight to
 * that system's engine, so pause and volume live there and work without any listener.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"

namespace engine {

RC_REGISTER_COMPONENT(AudioListener);

void AudioListener::Awake() {
  AudioSystem::Current().Register(this);
}

void AudioListener::SetPause(bool paused) {
  AudioSystem::Current().Audio().SetPaused(paused);
}
bool AudioListener::IsPaused() {
  return AudioSystem::Current().Audio().Paused();
}
void AudioListener::SetVolume(float volume) {
  AudioSystem::Current().Audio().SetVolume(volume);
}
float AudioListener::Volume() {
  return AudioSystem::Current().Audio().Volume();
}

}  // namespace engine
