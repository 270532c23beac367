#pragma once
// Damage and crash state of a flyable helicopter. For now only the flag other parts test;
// impacts, the crash and the restart come with the damage work.
#include "engine/core/core.h"

namespace game {

class ChopperHealth : public engine::Component {
  RC_COMPONENT(ChopperHealth)
 public:
  bool chopperDestroied = false;

  void Describe(engine::Fields& f) override { f.Field("chopperDestroied", chopperDestroied); }
};

}  // namespace game
