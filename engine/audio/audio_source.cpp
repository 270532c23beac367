/*
 * Bridges a component's plain fields to a SoundEmitter, which does the playing. The emitter is
 * made in Awake or at the first sync, and the source registers with the AudioSystem at that
 * moment. Play and PlayOneShot check that the component is enabled and then sync, so a sound
 * starts with the current fields and position instead of last frame's.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

RC_REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(Fields& f) {
  f.Field("clip", clip);
  f.Field("volume", volume);
  f.Field("pitch", pitch);
  f.Field("loop", loop);
  f.Field("playOnAwake", playOnAwake);
  f.Field("mute", mute);
  f.Field("minDistance", minDistance);
  f.Field("maxDistance", maxDistance);
  f.Field("spatialBlend", spatialBlend);
  // For scenario reads and writes by path.
  f.Property<bool>(
      "isPlaying", [this] { return IsPlaying(); },
      [this](bool playing) { playing ? Play() : Stop(); });
  f.Property<float>(
      "time", [this] { return Time(); }, [this](float seconds) { SetTime(seconds); });
  f.Method("Play", &AudioSource::Play);
  f.Method("Stop", &AudioSource::Stop);
  f.Method("Pause", &AudioSource::Pause);
  f.Method("UnPause", &AudioSource::UnPause);
}

SoundEmitter& AudioSource::Emitter() {
  // Registration sits inside this branch so that repeated calls do not add the source to the
  // system's list again.
  if (!emitter_) {
    AudioSystem& system = AudioSystem::Current();
    emitter_ = system.Audio().CreateEmitter();
    system.Register(this);
  }
  return *emitter_;
}

void AudioSource::Sync() {
  SoundEmitter& e = Emitter();
  e.settings.volume = volume;
  e.settings.pitch = pitch;
  e.settings.loop = loop;
  e.settings.mute = mute;
  e.settings.minDistance = minDistance;
  e.settings.maxDistance = maxDistance;
  e.settings.spatialBlend = spatialBlend;
  e.settings.position = transform().Position();
  // A changed clip field stops the sound at the next sync, and the new clip stays silent until
  // Play.
  e.SetClip(clip.Get());
}

bool AudioSource::CanPlay() {
  if (IsActiveAndEnabled()) return true;
  if (!warnedDisabled_) {
    // Set before logging and never cleared, so a script that calls Play every frame warns once per
    // component.
    warnedDisabled_ = true;
    Log::Warning("Cannot play the disabled audio source on " + gameObject().Name());
  }
  return false;
}

void AudioSource::Awake() {
  Emitter();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // This also clears a user's pause, so UnPause after enabling again has nothing to resume.
  if (emitter_) emitter_->Stop();
}

void AudioSource::OnDestroy() {
  // The engine's own reference is weak, so letting go here ends the sound and its one-shots with
  // the component.
  emitter_.reset();
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  Sync();
  // Sync has created the emitter if it was missing, so the pointer needs no check.
  emitter_->Play();
}

void AudioSource::Stop() {
  if (emitter_) emitter_->Stop();
}

void AudioSource::Pause() {
  if (emitter_) emitter_->Pause();
}

void AudioSource::UnPause() {
  if (emitter_ && CanPlay()) emitter_->UnPause();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!CanPlay()) return;
  auto shot = oneShot.Get();
  if (!shot) {
    Log::Warning("PlayOneShot on " + gameObject().Name() + " without a clip");
    return;
  }
  Sync();
  emitter_->PlayOneShot(std::move(shot), volumeScale);
}

bool AudioSource::IsPlaying() const {
  return emitter_ && emitter_->IsPlaying();
}

float AudioSource::Time() const {
  return emitter_ ? emitter_->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (emitter_) emitter_->SetTime(seconds);
}

}  // namespace engine
