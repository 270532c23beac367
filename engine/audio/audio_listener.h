#pragma once
// Where the player hears from: put one on the main camera. With several active, the first one
// that came to life is used. The static calls act on all sound, in the manner of a game engine's
// listener: a global pause (pause menus) and a master volume.
#include "engine/core/component.h"

namespace engine {

class AudioListener final : public Component {
  RC_COMPONENT(AudioListener)

 public:
  static void SetPause(bool paused);
  static bool IsPaused();
  static void SetVolume(float volume);  // 0..1
  static float Volume();

 protected:
  void Awake() override;
};

}  // namespace engine
