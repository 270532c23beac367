#pragma once
// How loud a sound is and where it comes from, as the listener hears it. Pure functions: the
// audio engine calls them for every voice each frame.
#include "engine/math/math.h"

namespace engine {

struct ListenerPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// The distance roll-off of positional sounds: full level within minDistance, then falling as
// minDistance / distance (half the level at twice the distance), and no further beyond
// maxDistance. Distances in metres; a minDistance below 0.01 m counts as 0.01 m.
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

struct SoundPlacement {
  float gain = 1;              // roll-off blended by the spatial blend, 0..1
  Vector3 direction{0, 0, 0};  // unit vector in the listener's frame; zero for a flat sound
  float spread = 0;            // 0 a point, 1 all around
};

// spatialBlend: 0 flat (no roll-off, no direction), 1 fully positional; in between both the
// roll-off and the sense of direction are partial.
SoundPlacement PlaceSound(const Vector3& source, const ListenerPose& listener, float minDistance,
                          float maxDistance, float spatialBlend);

}  // namespace engine
