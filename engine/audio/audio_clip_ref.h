#pragma once
// A sound clip as components hold it: named in data files ("engine_hum", a baked sound) and
// loaded the first time it is used, or set from code to a clip already loaded. Copies share the
// clip. Reads as false when it names nothing.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"

namespace engine {

class AudioClipRef {
 public:
  AudioClipRef() = default;
  AudioClipRef(std::string name) : name_(std::move(name)) {}
  AudioClipRef(const char* name) : name_(name ? name : "") {}
  AudioClipRef(std::shared_ptr<AudioClip> clip);

  const std::string& Name() const { return name_; }
  // The clip, loaded from the baked sounds on first use; null (after one log line per name)
  // when there is no such sound.
  std::shared_ptr<AudioClip> Get() const;
  // Seconds at pitch 1; 0 for a missing clip.
  float Length() const;
  explicit operator bool() const { return !name_.empty() || clip_; }

 private:
  std::string name_;
  mutable std::shared_ptr<AudioClip> clip_;
};

// In data files a clip is its name, or null for none.
template <>
struct FieldTraits<AudioClipRef> {
  static Json ToJson(const AudioClipRef& c) {
    if (c.Name().empty()) return nullptr;
    return c.Name();
  }
  static bool FromJson(AudioClipRef& c, const Json& j, const LoadContext*) {
    if (j.is_null()) return c = AudioClipRef(), true;
    if (!j.is_string()) return false;
    c = AudioClipRef(j.get<std::string>());
    return true;
  }
  static void Copy(AudioClipRef& d, const AudioClipRef& s, const CopyContext*) { d = s; }
};

}  // namespace engine
