#pragma once
// The mission message panel's link to its text: the bitmap-font text the controller writes the
// description, the stage-clear message and the congratulation into.
#include "engine/core/core.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

class MissionCanvasController : public engine::Component {
  RC_COMPONENT(MissionCanvasController)
 public:
  engine::Ref<toolkit::UIBitmapFont> MissionDescription;

  void Describe(engine::Fields& f) override { f.Field("MissionDescription", MissionDescription); }
};

}  // namespace game
