/*
 * Places a sound relative to the listener: the source is moved into the listener's frame, and its
 * distance there drives both gain and direction.
 */
#include "engine/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
  const float minD = std::isfinite(minDistance) ? std::max(minDistance, 0.01f) : 1.0f;
  // Raised to at least minD because std::clamp needs ordered bounds; minD is positive, so the
  // division is defined.
  const float maxD = std::isfinite(maxDistance) ? std::max(maxDistance, minD) : minD;
  const float d = std::isfinite(distance) ? std::clamp(distance, minD, maxD) : maxD;
  return minD / d;
}

SoundPlacement PlaceSound(const Vector3& source, const ListenerPose& listener, float minDistance,
                          float maxDistance, float spatialBlend) {
  SoundPlacement p;
  const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
  if (blend <= 0.0f) return p;
  const Vector3 relative = glm::inverse(listener.rotation) * (source - listener.position);
  const float distance = glm::length(relative);
  const float rolloff = DistanceAttenuation(distance, minDistance, maxDistance);
  // With roll-off 0.5 and blend 0.5 the gain is 0.75.
  p.gain = 1.0f + (rolloff - 1.0f) * blend;
  // A source at the listener has no direction, so the zero default stays.
  if (distance > 1e-4f && std::isfinite(distance)) p.direction = relative / distance;
  p.spread = 1.0f - blend;
  return p;
}

}  // namespace engine
