// The stand-in for machines with no sound device, and for headless runs.
#include <cmath>
#include <map>

#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

// Keeps playback bookkeeping for voices without producing any samples. Creating a voice adds a map
// entry under a fresh id; setting a clip stores only its length, and play, pause, stop and seek
// edit that entry. Advance is what moves the clock, so a voice reaches its end or loops only when
// it is called, and the queries read the result. Calls with an unknown id change nothing, and
// queries on one give false or zero.
class SilentBackend final : public AudioBackend {
 public:
  bool IsSilent() const override { return true; }

  VoiceId CreateVoice() override {
    const VoiceId id = next_++;
    voices_[id] = {};
    return id;
  }
  void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
  void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override {
    if (auto* v = Find(voice)) {
      v->length = clip ? clip->Length() : 0.0f;
      v->time = 0;
      v->playing = false;
    }
  }
  void SetParams(VoiceId voice, const VoiceParams& params) override {
    if (auto* v = Find(voice)) {
      v->pitch = params.pitch;
      v->loop = params.loop;
    }
  }
  void Play(VoiceId voice) override {
    // Without a clip the length is zero, so the voice does not start; after a pause it resumes
    // from the held time.
    if (auto* v = Find(voice)) v->playing = v->length > 0;
  }
  void Pause(VoiceId voice) override {
    if (auto* v = Find(voice)) v->playing = false;
  }
  void Stop(VoiceId voice) override {
    if (auto* v = Find(voice)) {
      v->playing = false;
      v->time = 0;
    }
  }
  bool IsPlaying(VoiceId voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
  }
  float Time(VoiceId voice) const override {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.time;
  }
  void SetTime(VoiceId voice, float seconds) override {
    // fmax drops a NaN, so such a seek lands at the start.
    if (auto* v = Find(voice)) v->time = std::fmin(std::fmax(seconds, 0.0f), v->length);
  }
  void SetMasterGain(float) override {}

  void Advance(float dt) override {
    for (auto& [id, v] : voices_) {
      if (!v.playing) continue;
      v.time += dt * v.pitch;
      if (v.time < v.length) continue;
      if (v.loop && v.length > 0) {
        // Keeps the overshoot: with length 2, a time of 2.4 wraps to 0.4.
        v.time = std::fmod(v.time, v.length);
      } else {
        v.playing = false;
        v.time = 0;
      }
    }
  }
  bool Render(std::span<float>) override { return false; }

 private:
  struct Voice {
    float length = 0;
    float time = 0;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
  };
  Voice* Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
  return std::make_unique<SilentBackend>();
}

}  // namespace engine
