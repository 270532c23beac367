#pragma once
// Makes the image on its own object blink: invisible for 1 s, visible for 1 s, for ever (game
// seconds, so it holds while the game is paused).
#include "engine/core/core.h"

namespace toolkit {

class fadeinouttimed final : public engine::Component {
  RC_COMPONENT(fadeinouttimed)

 protected:
  void Start() override;

 private:
  engine::Coroutine Blink();
};

}  // namespace toolkit
