#pragma once
// The pilot's boarding state. For now only the flag the flight start-up reads; boarding,
// leaving and the ragdoll come with the pilot-on-foot work.
#include "engine/core/core.h"

namespace game {

class PlayerInteraction : public engine::Component {
  RC_COMPONENT(PlayerInteraction)
 public:
  bool InHelicopter = false;

  void Describe(engine::Fields& f) override { f.Field("InHelicopter", InHelicopter); }
};

}  // namespace game
