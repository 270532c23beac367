/*
 * Runs an endless coroutine from Start that switches the image between transparent and opaque
 * white, ending if the image is missing when a cycle begins.
 */
#include "toolkit/fade_in_out_timed.h"

#include "engine/ui/image.h"

namespace toolkit {

RC_REGISTER_COMPONENT(fadeinouttimed);

void fadeinouttimed::Start() {
  StartCoroutine(Blink());
}

engine::Coroutine fadeinouttimed::Blink() {
  while (true) {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) co_return;
    image->color = engine::Color(1, 1, 1, 0);
    co_await engine::WaitForSeconds(1);
    // Looked up again because the image may have gone during the wait.
    if (auto* shown = GetComponent<engine::ui::Image>()) shown->color = engine::Color(1, 1, 1, 1);
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace toolkit
