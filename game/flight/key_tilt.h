#pragma once
// A phone build run on a machine without an accelerometer (a desktop run as a phone) takes its
// tilt from the keys: the roll and pitch axes (-1..1) tip a device lying face up by up to
// kKeyTiltDegrees, so the tilt steering answers the keys the way it answers a real phone.
#include "engine/math/math.h"

namespace game {

constexpr float kKeyTiltDegrees = 60;

// The tilt vector in g (x right, y up, z out of the screen; (0, 0, -1) lying face up) for these
// axis values. Roll +1 reads as a tilt that rolls the helicopter as the roll key does on a
// desktop, and pitch +1 as one that pitches it as the pitch key does.
engine::Vector3 KeyTilt(float roll, float pitch);

}  // namespace game
