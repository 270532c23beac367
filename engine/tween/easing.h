#pragma once
// Easing curves: progress t in 0..1 mapped to an eased progress that is 0 at t = 0 and 1 at
// t = 1 (both exactly), except Punch, which starts and ends at 0 and wobbles between. Back,
// Elastic and Spring overshoot past 1 (or below 0) on the way; that is their point.
//
// Names, as data files and callers spell them (case does not matter, the "ease" prefix is
// optional): "linear", "easeInSine", "easeOutSine", "easeInOutSine", the same for Quad, Cubic,
// Quart, Quint, Expo, Circ, Back, Elastic and Bounce, then "spring" and "punch".
#include <optional>
#include <string_view>

#include "engine/core/field_traits.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,  // overshoots and settles, like a released spring
  Punch,   // out and back to the start, wobbling less and less
};
RC_ENUM_NAMES(Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
              "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint",
              "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc",
              "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
              "InOutElastic", "InBounce", "OutBounce", "InOutBounce", "Spring", "Punch")

namespace Easing {
// t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);
// The punch wobble: 0 at both ends, `vibrato` swings over the whole time, each smaller than the
// one before; the first swing peaks near +1.
float Punch(float t, float vibrato);
// "easeInOutSine", "InOutSine", "linear", "spring"...; nullopt when the name is unknown.
std::optional<Ease> FromName(std::string_view name);
// The same, logging one line and answering Linear for an unknown name.
Ease FromNameOrLinear(std::string_view name);
// "easeInOutSine", "linear", "spring", "punch".
const char* Name(Ease ease);
}  // namespace Easing

}  // namespace engine
