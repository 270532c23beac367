#pragma once
// Keeps its object shown only on builds for one store platform: whenever the object becomes
// enabled on a build for another platform, it hides itself.
#include "engine/core/core.h"
#include "toolkit/build_config.h"

namespace toolkit {

class ShowOnlyOnPlatform final : public engine::Component {
  RC_COMPONENT(ShowOnlyOnPlatform)

 public:
  QZPlatformTarget platformTarget = QZPlatformTarget::Android_GooglePlay;

  void Describe(engine::Fields& f) override { f.Field("platformTarget", platformTarget); }

 protected:
  void OnEnable() override;
};

}  // namespace toolkit
