/*
 * Turns a tween's progress t into an eased value, and converts between curve names and Ease
 * values. Evaluate pins the ends and passes interior points to Interior, which has one formula per
 * curve. Punch goes its own way because it returns to 0 instead of ending at 1. Name lookup
 * reduces both sides with Normalise before comparing, and both directions rely on list positions
 * matching the Ease values.
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine::Easing {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// The overshoot of the back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPunchVibrato = 5.0f;

// Four arcs of the same parabola that meet at height 1. As n is d squared, the first arc reaches
// exactly 1 at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float x, float n) {
  return std::pow(x, n);
}
// In-out curves built from the in curve of the given power.
float InOutPower(float t, float n) {
  // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
  // second half is its mirror image, so the two join without a jump.
  return t < 0.5f ? Pow(2.0f, n - 1.0f) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Every curve but Punch at its interior points; the ends are fixed by Evaluate.
float Interior(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - Pow(1.0f - t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return Pow(t, 4);
    case Ease::OutQuart:
      return 1.0f - Pow(1.0f - t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return Pow(t, 5);
    case Ease::OutQuint:
      return 1.0f - Pow(1.0f - t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    // At t = 0 this formula gives 2^-10, about 0.001, and OutExpo likewise stops just short of 1,
    // so the exact ends come from Evaluate.
    case Ease::InExpo:
      return Pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - Pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? Pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - Pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the larger constant is needed to keep the overshoot
      // near 10 %.
      constexpr float c = kBackInOut;
      return t < 0.5f
                 ? (Pow(2.0f * t, 2) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                 : (Pow(2.0f * t - 2.0f, 2) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    // The offset 10.75 sets the phase so the curve lands on its end: at t = 1 the angle is -0.75 *
    // 120 = -90 degrees, the sine is -1 and the result is 1.
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return -Pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return Pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      // With this period the angle at t = 0.5 is -1.125 * 80 = -90 degrees, so both halves meet at
      // 0.5.
      constexpr float c = 2.0f * kPi / 4.5f;
      return t < 0.5f
                 ? -(Pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                 : (Pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                       1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    // The fractional power needs 1 - t to be non-negative, which holds for the interior points
    // Evaluate passes.
    case Ease::Spring:
      // A swing whose frequency rises as its amplitude dies away: about 12 % past the end
      // halfway, settled by the end.
      return 1.0f - std::cos(t * kPi * (0.5f + 3.0f * t * t)) * Pow(1.0f - t, 1.6f);
    case Ease::Punch:
      return Punch(t, kPunchVibrato);
  }
  // A value that matches no case behaves as linear.
  return t;
}

// Drops separators, case and a leading "ease", so "easeOutQuad" and "out-quad" both become
// "outquad".
std::string Normalise(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '_' && c != '-' && c != ' ')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The prefix goes only if something follows it; a bare "ease" stays as it is rather than
  // becoming empty.
  if (out.rfind("ease", 0) == 0 && out.size() > 4) out.erase(0, 4);
  return out;
}
}  // namespace

float Punch(float t, float vibrato) {
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // Written as a negated test so that NaN also takes the default, along with zero and negative
  // values.
  if (!(vibrato > 0.0f)) vibrato = kPunchVibrato;
  return std::sin(2.0f * kPi * vibrato * t) * (1.0f - t);
}

float Evaluate(Ease ease, float t) {
  // Must come before the end checks, which would return 1 at t = 1 and leave the punched value
  // displaced.
  if (ease == Ease::Punch) return Punch(t, kPunchVibrato);
  if (!(t > 0.0f)) return 0.0f;  // NaN lands here too
  if (t >= 1.0f) return 1.0f;
  return Interior(ease, t);
}

std::optional<Ease> FromName(std::string_view name) {
  std::string key = Normalise(name);
  if (key.empty()) return std::nullopt;
  auto names = EnumNamesOf(Ease{});
  // The index becomes the Ease value, so the registered names must follow the enum's order from 0
  // without gaps.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (Normalise(names[i]) == key) return static_cast<Ease>(i);
  return std::nullopt;
}

Ease FromNameOrLinear(std::string_view name) {
  if (auto e = FromName(name)) return *e;
  Log::Warning("Unknown easing \"" + std::string(name) + "\"; using linear");
  return Ease::Linear;
}

const char* Name(Ease ease) {
  static const char* const names[] = {
      "linear",         "easeInSine",     "easeOutSine",     "easeInOutSine",
      "easeInQuad",     "easeOutQuad",    "easeInOutQuad",   "easeInCubic",
      "easeOutCubic",   "easeInOutCubic", "easeInQuart",     "easeOutQuart",
      "easeInOutQuart", "easeInQuint",    "easeOutQuint",    "easeInOutQuint",
      "easeInExpo",     "easeOutExpo",    "easeInOutExpo",   "easeInCirc",
      "easeOutCirc",    "easeInOutCirc",  "easeInBack",      "easeOutBack",
      "easeInOutBack",  "easeInElastic",  "easeOutElastic",  "easeInOutElastic",
      "easeInBounce",   "easeOutBounce",  "easeInOutBounce", "spring",
      "punch"};
  // The table is indexed by enum value, so a new curve must take the same place in both. A
  // negative value turns into a huge unsigned index, letting one comparison guard both ends.
  auto i = static_cast<std::size_t>(ease);
  return i < std::size(names) ? names[i] : "linear";
}

}  // namespace engine::Easing
