/*
 * Get looks a named clip up through the current AudioSystem and caches it; a failed look-up caches
 * nothing, so the next call asks again.
 */
#include "engine/audio/audio_clip_ref.h"

#include "engine/audio/audio_system.h"

namespace engine {

AudioClipRef::AudioClipRef(std::shared_ptr<AudioClip> clip)
    : name_(clip ? clip->Name() : std::string()), clip_(std::move(clip)) {}

std::shared_ptr<AudioClip> AudioClipRef::Get() const {
  if (!clip_ && !name_.empty()) clip_ = AudioSystem::Current().Audio().ClipByName(name_);
  return clip_;
}

float AudioClipRef::Length() const {
  auto clip = Get();
  return clip ? clip->Length() : 0.0f;
}

}  // namespace engine
