/*
 * Keeps the main loop's two wishes in one process-wide object, which the accessors share and
 * start-up code registers as named static fields.
 */
#include "toolkit/app_settings.h"

#include "engine/core/field_path.h"

namespace toolkit {
namespace {

constexpr int kDefaultFrameRate = 60;

struct LoopWishes {
  int targetFrameRate = -1;  // -1: the platform's default
  bool screenNeverSleeps = false;
};

LoopWishes& Wishes() {
  // Created on first call, so the registration below finds it ready during static initialisation.
  static LoopWishes wishes;
  return wishes;
}

const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("Application.targetFrameRate", Wishes().targetFrameRate);
  engine::RegisterStaticField("Screen.neverSleep", Wishes().screenNeverSleeps);
  return true;
}();

}  // namespace

int TargetFrameRate() {
  const int wish = Wishes().targetFrameRate;
  return wish > 0 ? wish : kDefaultFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
  // Non-positive values collapse to -1, so after 0 or -5 TargetFrameRate gives 60.
  Wishes().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool ScreenNeverSleeps() {
  return Wishes().screenNeverSleeps;
}
void SetScreenNeverSleeps(bool neverSleeps) {
  Wishes().screenNeverSleeps = neverSleeps;
}

}  // namespace toolkit
