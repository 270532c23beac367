/*
 * Plays the clips of a list one after another, driven once a frame by Update. Starting a clip puts
 * its pieces in their opening poses and zeroes the clip clock; from then on the clock's total, not
 * the frame step, is handed down to each piece, which runs the details whose time window contains
 * it. The running flags travel back up, and once no piece of the clip runs, the next frame sets up
 * the following clip if loop is set.
 */
#include "game/cameras/cinematics.h"

namespace game {

RC_REGISTER_COMPONENT(Cinematics);

void AnimationDetail::Describe(engine::Fields& f) {
  f.Field("movimentPosition", movimentPosition);
  f.Field("movementType", movementType);
  f.Field("targetAxi", targetAxi);
  f.Field("initialPosition", initialPosition);
  f.Field("finalPosition", finalPosition);
  f.Field("timeStart", timeStart);
  f.Field("timeEnd", timeEnd);
  f.Field("curve", curve);
}

void CinematicPieces::Describe(engine::Fields& f) {
  f.Field("target", target);
  f.Field("position", position);
  f.Field("isPositionLocal", isPositionLocal);
  f.Field("rotation", rotation);
  f.Field("isRotationLocal", isRotationLocal);
  f.Field("duration", duration);
  f.Field("running", running);
  f.Field("detail", detail);
}

// A repeated setup keeps the mover but clears it, since timers or finished flags left from the
// last play would make moves start part-way or not at all.
void CinematicPieces::SetupAnimation() {
  if (!target) {
    engine::Log::Error("Cinematics: a piece has no object assigned");
    return;
  }
  if (animationTools) {
    animationTools->SetHelicopter(target.Get());
    animationTools->Clear();
  } else {
    animationTools = std::make_shared<CinematicMethods>(target.Get());
    animationMethods = {
        {{&CinematicMethods::GotoX, &CinematicMethods::GotoY, &CinematicMethods::GotoZ},
         {&CinematicMethods::RotateX, &CinematicMethods::RotateY, &CinematicMethods::RotateZ}}};
  }
  isPositionLocal ? target->SetLocalPosition(position) : target->SetPosition(position);
  isRotationLocal ? target->SetLocalEulerAngles(rotation) : target->SetEulerAngles(rotation);
  running = true;
}

void CinematicPieces::Run(float t) {
  if (!running || !animationTools) return;
  CinematicMethods& mover = *animationTools;
  for (const AnimationDetail& d : detail) {
    const int type = static_cast<int>(d.movementType);
    const int axis = static_cast<int>(d.targetAxi);
    // Type and axis come from data and index the tables below, so values outside them are passed
    // over.
    if (type < 0 || type > 1 || axis < 0 || axis > 2) continue;
    const bool done = mover.flags[type][axis];
    // The mover adds up frame times itself instead of using t, so the extra 0.01 s gives its last
    // step room to land. A detail from 1 to 3 s may step while t is 1 to 3.01; once done, its flag
    // holds it back, because the mover's reset timer would replay it.
    if (t >= d.timeStart && t <= d.timeEnd + 0.01f && !done) {
      const CinematicCurve& curve = d.curve;
      (mover.*animationMethods[type][axis])(
          d.timeEnd - d.timeStart, d.initialPosition, d.finalPosition,
          [&curve](float x) { return curve.Evaluate(x); }, d.movimentPosition);
    }
    // Re-armed just after the window, so a later detail on the same axis can run.
    if (t > d.timeEnd + 0.01f && t < d.timeEnd + 0.08f) mover.flags[type][axis] = false;
  }
  if (t >= duration) {
    running = false;
    mover.Clear();
  }
}

void CinematicsClips::Describe(engine::Fields& f) {
  f.Field("objects", objects);
  f.Field("running", running);
}

void CinematicsClips::SetupAnimation() {
  for (CinematicPieces& piece : objects)
    piece.SetupAnimation();
  running = true;
}

bool CinematicsClips::AnimationRun(float deltaTime) {
  bool any = false;
  for (CinematicPieces& piece : objects) {
    piece.Run(deltaTime);
    any = any || piece.running;
  }
  running = any;
  return any;
}

// With 12 clips, 9 is followed by 11, and 11 by 0. With 11 clips, 9 steps to 10, becomes 11 and
// falls past the end to 0. The early return also keeps the remainder from dividing by zero.
int NextClipIndex(int index, int count) {
  if (count <= 0) return 0;
  int next = (index + 1) % count;
  if (next == 10) next = 11;
  return next < count ? next : 0;
}

void Cinematics::Describe(engine::Fields& f) {
  f.Field("animationIndex", animationIndex);
  f.Field("animations", animations);
  f.Field("main", main);
  f.Field("helicompter", helicompter);
  f.Field("gameCamera", gameCamera);
  f.Field("loop", loop);
  f.Field("_deltaTime", _deltaTime);
  f.Field("Running", Running);
  f.Method("StartAnim", &Cinematics::StartAnim);
}

// Running depends on helicompter: without it the opening poses are applied but the pieces are not
// stepped.
void Cinematics::SetupClip() {
  _deltaTime = 0;
  if (animationIndex < 0 || animationIndex >= static_cast<int>(animations.size())) return;
  animations[animationIndex].SetupAnimation();
  Running = static_cast<bool>(helicompter);
}

void Cinematics::Update() {
  if (animations.empty()) return;
  if (Running && animationIndex >= 0 && animationIndex < static_cast<int>(animations.size())) {
    _deltaTime += engine::Time::DeltaTime();
    Running = animations[animationIndex].AnimationRun(_deltaTime);
  } else if (loop) {
    animationIndex = NextClipIndex(animationIndex, static_cast<int>(animations.size()));
    SetupClip();
  }
}

void Cinematics::StartAnim() {
  loop = false;
  Running = false;
  for (CinematicsClips& clip : animations) {
    if (clip.objects.size() > 0) clip.objects[0].target = main.Get();
    if (clip.objects.size() > 1) clip.objects[1].target = helicompter.Get();
    if (clip.objects.size() > 2) clip.objects[2].target = gameCamera.Get();
  }
  SetupClip();
  loop = true;
}

}  // namespace game
