/*
 * Emitters turn their settings and a clip into backend voices, and the engine drives them through
 * one shared core that holds the backend, listener pose, pause flag and volume. Emitters refer to
 * that core weakly and lock it before touching a voice, so calls made after the engine is gone
 * fall through. A voice can be silent because of the global pause or because of the emitter's own
 * Pause, and separate flags record which. Each Update advances the backend, pushes fresh
 * parameters to the voices and then drops one-shots that have ended.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

// What emitters share with their engine; it dies with the engine, so emitters can tell.
struct AudioCore {
  std::unique_ptr<AudioBackend> backend;
  ListenerPose listener;
  bool paused = false;
  float volume = 1;
  bool warnedNoVoice = false;

  // Gives 0 when the backend has no voice to offer, and callers must check for that. The warning
  // is logged once per core, so running out every frame does not flood the log.
  unsigned NewVoice() {
    const VoiceId id = backend->CreateVoice();
    if (id == 0 && !warnedNoVoice) {
      warnedNoVoice = true;
      Log::Warning("Audio: too many sounds at once; new ones are skipped until some end");
    }
    return id;
  }
};

namespace {

float Sane(float v, float fallback, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

// --- SoundEmitter ----------------------------------------------------------------------------

SoundEmitter::~SoundEmitter() {
  auto core = core_.lock();
  // The backend goes with the core, so after that there are no voices left to give back.
  if (!core) return;
  if (main_.id) core->backend->DestroyVoice(main_.id);
  for (const auto& v : oneShots_)
    core->backend->DestroyVoice(v.id);
}

void SoundEmitter::SetClip(std::shared_ptr<AudioClip> clip) {
  // AudioSource hands over its clip every frame; without this return an unchanged clip would be
  // stopped each time.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  auto core = core_.lock();
  if (!core || !main_.id) return;
  core->backend->Stop(main_.id);
  core->backend->SetClip(main_.id, clip_);
  main_.clip = clip_;
  // The new clip has not been started, so neither the end of a global pause nor UnPause may start
  // it.
  main_.heldByPause = false;
  main_.userPaused = false;
}

void SoundEmitter::Play() {
  auto core = core_.lock();
  if (!core || !clip_) return;
  AudioBackend& backend = *core->backend;
  // The main voice is taken on the first Play and kept until the emitter dies, so an emitter that
  // never plays its clip holds none.
  if (!main_.id) {
    main_.id = core->NewVoice();
    if (!main_.id) return;
  }
  if (main_.clip != clip_) {
    backend.SetClip(main_.id, clip_);
    main_.clip = clip_;
  }
  // Stopping first makes a playing or paused voice begin again from the start. The parameters go
  // in before Play so that the first samples already have the right level and place.
  backend.Stop(main_.id);
  ApplyVoice(*core, main_, settings.loop);
  main_.userPaused = false;
  // Under a global pause the voice is only marked, and SetGlobalPause starts it when the pause
  // lifts.
  main_.heldByPause = core->paused;
  if (!core->paused) backend.Play(main_.id);
}

void SoundEmitter::Stop() {
  auto core = core_.lock();
  if (!core) return;
  if (main_.id) core->backend->Stop(main_.id);
  main_.heldByPause = false;
  main_.userPaused = false;
  // One-shots give up their voices here, while the main voice stays for the next Play.
  for (const auto& v : oneShots_)
    core->backend->DestroyVoice(v.id);
  oneShots_.clear();
}

void SoundEmitter::Pause() {
  auto core = core_.lock();
  if (!core || !IsPlaying()) return;
  core->backend->Pause(main_.id);
  // IsPlaying is also true for a voice held by the global pause. Trading that hold for the user's
  // pause keeps the sound still when the global pause lifts.
  main_.heldByPause = false;
  main_.userPaused = true;
}

void SoundEmitter::UnPause() {
  auto core = core_.lock();
  if (!core || !main_.userPaused) return;
  main_.userPaused = false;
  // The reverse trade: during a global pause the sound becomes held again and goes on when that
  // pause ends.
  main_.heldByPause = core->paused;
  if (!core->paused) core->backend->Play(main_.id);
}

void SoundEmitter::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  auto core = core_.lock();
  if (!core || !clip) return;
  Voice v;
  // Each call takes a voice of its own, so a clip can overlap itself.
  v.id = core->NewVoice();
  if (!v.id) return;
  v.clip = std::move(clip);
  v.volumeScale = Sane(volumeScale, 1.0f, 0.0f, 1.0f);
  core->backend->SetClip(v.id, v.clip);
  ApplyVoice(*core, v, false);
  v.heldByPause = core->paused;
  if (!core->paused) core->backend->Play(v.id);
  oneShots_.push_back(std::move(v));
}

bool SoundEmitter::IsPlaying() const {
  auto core = core_.lock();
  if (!core || !main_.id || main_.userPaused) return false;
  return main_.heldByPause || core->backend->IsPlaying(main_.id);
}

float SoundEmitter::Time() const {
  auto core = core_.lock();
  return core && main_.id ? core->backend->Time(main_.id) : 0.0f;
}

void SoundEmitter::SetTime(float seconds) {
  auto core = core_.lock();
  if (core && main_.id && std::isfinite(seconds)) core->backend->SetTime(main_.id, seconds);
}

void SoundEmitter::Apply() {
  auto core = core_.lock();
  if (!core) return;
  if (main_.id) ApplyVoice(*core, main_, settings.loop);
  for (const auto& v : oneShots_)
    ApplyVoice(*core, v, false);
}

void SoundEmitter::ApplyVoice(AudioCore& core, const Voice& voice, bool loop) const {
  // Gain is a product: volume 0.5, one-shot scale 0.5 and placement gain 0.8 give 0.2. The master
  // volume is not part of it, since the backend applies that separately. Mute only zeroes the
  // gain, so a muted sound keeps running.
  const SoundPlacement place = PlaceSound(settings.position, core.listener, settings.minDistance,
                                          settings.maxDistance, settings.spatialBlend);
  VoiceParams p;
  p.gain = settings.mute ? 0.0f
                         : Sane(settings.volume, 1.0f, 0.0f, 1.0f) * voice.volumeScale * place.gain;
  p.pitch = Sane(settings.pitch, 1.0f, 0.01f, 3.0f);
  p.loop = loop;
  p.direction = place.direction;
  p.spread = place.spread;
  core.backend->SetParams(voice.id, p);
}

void SoundEmitter::Reap(AudioCore& core) {
  std::erase_if(oneShots_, [&](const Voice& v) {
    // A held voice is not playing in the backend but still has to go on; without the flag test a
    // global pause would delete the one-shots it interrupted.
    if (v.heldByPause || core.backend->IsPlaying(v.id)) return false;
    core.backend->DestroyVoice(v.id);
    return true;
  });
}

void SoundEmitter::SetGlobalPause(AudioCore& core, bool paused) {
  auto apply = [&](Voice& v) {
    if (!v.id) return;
    if (paused) {
      // Only running voices are marked. One that the user paused or that has ended stays unmarked,
      // so lifting the pause does not start it.
      if (core.backend->IsPlaying(v.id)) {
        core.backend->Pause(v.id);
        v.heldByPause = true;
      }
    } else if (v.heldByPause) {
      v.heldByPause = false;
      core.backend->Play(v.id);
    }
  };
  apply(main_);
  for (auto& v : oneShots_)
    apply(v);
}

// --- AudioEngine -----------------------------------------------------------------------------

std::unique_ptr<AudioEngine> AudioEngine::Create(AudioOutput output, int loopbackFrequency) {
  std::unique_ptr<AudioBackend> backend;
  if (output == AudioOutput::Device) backend = OpenOpenAlBackend(false, 0);
  if (output == AudioOutput::Loopback) backend = OpenOpenAlBackend(true, loopbackFrequency);
  // Reached for the silent output and also when opening failed, so the code above can use the
  // backend without a null check.
  if (!backend) backend = MakeSilentBackend();
  return std::unique_ptr<AudioEngine>(new AudioEngine(std::move(backend)));
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : core_(std::make_shared<AudioCore>()) {
  core_->backend = std::move(backend);
}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::IsSilent() const {
  return core_->backend->IsSilent();
}

std::shared_ptr<SoundEmitter> AudioEngine::CreateEmitter() {
  auto emitter = std::make_shared<SoundEmitter>(core_);
  // The list is weak, so the caller owns the emitter and dropping the last reference ends its
  // sounds.
  emitters_.push_back(emitter);
  return emitter;
}

std::shared_ptr<AudioClip> AudioEngine::LoadClip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  auto clip = LoadWavFile(path);
  clips_.emplace(path, clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioEngine::ClipByName(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = namedClips_.find(name); it != namedClips_.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (!clipFolder_.empty()) {
    clip = LoadClip(clipFolder_ + "/" + name + ".wav");
  } else if (auto path = Resources::FindAsset("sounds/" + name + ".wav")) {
    clip = LoadClip(path->string());
  } else {
    Log::Warning("Sound " + name + ": no baked sound sounds/" + name + ".wav in " +
                 Resources::AssetsPath());
  }
  // A null is stored too, so a missing name is searched for and logged once. The key is the name
  // alone, so a name already looked up keeps its result after SetClipFolder.
  namedClips_.emplace(name, clip);
  return clip;
}

void AudioEngine::SetListener(const ListenerPose& pose) {
  core_->listener = pose;
}
const ListenerPose& AudioEngine::Listener() const {
  return core_->listener;
}

void AudioEngine::SetPaused(bool paused) {
  if (paused == core_->paused) return;
  // Sounds started from now on read this flag and mark themselves; the loop handles those already
  // running.
  core_->paused = paused;
  for (const auto& weak : emitters_)
    if (auto e = weak.lock()) e->SetGlobalPause(*core_, paused);
}

bool AudioEngine::Paused() const {
  return core_->paused;
}

void AudioEngine::SetVolume(float volume) {
  // The clamped value is stored, so after SetVolume(3) Volume() gives 1.
  core_->volume = Sane(volume, 1.0f, 0.0f, 1.0f);
  core_->backend->SetMasterGain(core_->volume);
}

float AudioEngine::Volume() const {
  return core_->volume;
}

void AudioEngine::Update(float dt) {
  // A negative, NaN or infinite step counts as 0 seconds.
  core_->backend->Advance(std::isfinite(dt) && dt > 0 ? dt : 0.0f);
  std::erase_if(emitters_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : emitters_) {
    if (auto e = weak.lock()) {
      e->Apply();
      e->Reap(*core_);
    }
  }
}

bool AudioEngine::Render(std::span<float> interleavedStereo) {
  return core_->backend->Render(interleavedStereo);
}

}  // namespace engine
