#pragma once
// What the game asks of the main loop: a frame-rate target and the screen-sleep policy. The
// toolkit hub sets both when it comes to life; the app's window loop reads them.
namespace toolkit {

// Frames per second the loop should pace to: the hub's target (30 on mobile targets, 60
// otherwise), or 60 before any hub has set one.
int TargetFrameRate();
// 0 or less restores the default.
void SetTargetFrameRate(int framesPerSecond);

// Whether the display must stay awake while the game runs (no screen saver, no dimming).
bool ScreenNeverSleeps();
void SetScreenNeverSleeps(bool neverSleeps);

}  // namespace toolkit
