#include "toolkit/show_only_on_platform.h"

namespace toolkit {

RC_REGISTER_COMPONENT(ShowOnlyOnPlatform);

void ShowOnlyOnPlatform::OnEnable() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  if (platformTarget != QZBuildConfig::BUILD_PLATFORM) gameObject().SetActive(false);
}

}  // namespace toolkit
