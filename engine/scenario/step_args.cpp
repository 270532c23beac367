/*
 * Checks values from a scenario's JSON and turns them into plain C++ types. A read that meets a
 * wrong type or range calls Malformed, which puts the step's name in front and sets the context's
 * flag, and then gives nothing; the runner ends the run once the handler has returned. The reads
 * with a fallback look a member up and hand it to the plain reads, so both kinds share the same
 * checks and wording.
 */
#include "engine/scenario/step_args.h"

#include <cmath>

#include "engine/core/json_read.h"

namespace engine {
namespace {

// The size limit keeps the cast to long long in range. 3600 prints as "3600", while 0.25 and very
// large values go through the JSON writer.
std::string NumberText(double v) {
  // Whole numbers without a fraction, so "from 0 to 3600" reads as written.
  if (std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  return Json(v).dump();
}

}  // namespace

StepPoll StepDone() {
  return [] { return StepStatus::Done; };
}

void StepArgs::Malformed(std::string_view what) {
  context_.Malformed(step_ + ": " + std::string(what));
}

std::optional<double> StepArgs::Number(const Json& v, std::string_view what, double min,
                                       double max) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (d >= min && d <= max) return d;
  }
  Malformed(std::string(what) + " takes a number from " + NumberText(min) + " to " +
            NumberText(max) + ", not " + ShortForLog(v, 40));
  return std::nullopt;
}

std::optional<long long> StepArgs::Integer(const Json& v, std::string_view what, long long min,
                                           long long max) {
  // The stored type decides, not the value: 2.0 is floating point to the JSON library and is
  // refused.
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      // The value is compared as unsigned before the cast, so one too large for long long is
      // refused instead of turning negative. The max >= 0 test comes first because a negative max
      // would itself convert to a huge unsigned number.
      if (max >= 0 && u <= static_cast<unsigned long long>(max) && static_cast<long long>(u) >= min)
        return static_cast<long long>(u);
    } else {
      const auto i = v.get<long long>();
      if (i >= min && i <= max) return i;
    }
  }
  Malformed(std::string(what) + " takes a whole number from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not " + ShortForLog(v, 40));
  return std::nullopt;
}

std::optional<bool> StepArgs::Bool(const Json& v, std::string_view what) {
  if (v.is_boolean()) return v.get<bool>();
  Malformed(std::string(what) + " takes true or false, not " + ShortForLog(v, 40));
  return std::nullopt;
}

std::optional<std::string> StepArgs::Text(const Json& v, std::string_view what) {
  if (v.is_string()) return v.get<std::string>();
  Malformed(std::string(what) + " takes text, not " + ShortForLog(v, 40));
  return std::nullopt;
}

std::optional<Vector2> StepArgs::Pair(const Json& v, std::string_view what, double limit) {
  // The size and types are tested first, since the JSON library throws when asked for a number
  // from another type.
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
      std::fabs(v[0].get<double>()) <= limit && std::fabs(v[1].get<double>()) <= limit)
    return Vector2{v[0].get<float>(), v[1].get<float>()};
  Malformed(std::string(what) + " takes [X, Y] within ±" + NumberText(limit) + ", not " +
            ShortForLog(v, 40));
  return std::nullopt;
}

std::optional<Vector3> StepArgs::Triple(const Json& v, std::string_view what, double limit) {
  if (v.is_array() && v.size() == 3) {
    bool ok = true;
    // Once ok is false, && skips the rest, so get<double> is never called on an element that is
    // not a number.
    for (const Json& e : v)
      ok = ok && e.is_number() && std::fabs(e.get<double>()) <= limit;
    if (ok) return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  Malformed(std::string(what) + " takes [X, Y, Z] within ±" + NumberText(limit) + ", not " +
            ShortForLog(v, 40));
  return std::nullopt;
}

bool StepArgs::Object(const Json& v, std::string_view shape) {
  if (v.is_object()) return true;
  Malformed("takes " + std::string(shape) + ", not " + ShortForLog(v, 40));
  return false;
}

// The pointer leads into object, so it must not outlive it. A value that is not an object is
// reported as lacking the key.
const Json* StepArgs::Required(const Json& object, std::string_view key) {
  if (object.is_object())
    if (auto it = object.find(key); it != object.end()) return &*it;
  Malformed("\"" + std::string(key) + "\" is missing");
  return nullptr;
}

// Only an absent member gives the fallback, which is not range-checked; a member set to null is
// present and is refused. If object is not a JSON object, the fallback is returned without a
// report.
std::optional<double> StepArgs::NumberOr(const Json& object, std::string_view key, double fallback,
                                         double min, double max) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  return it == object.end() ? std::optional<double>(fallback) : Number(*it, key, min, max);
}

std::optional<long long> StepArgs::IntegerOr(const Json& object, std::string_view key,
                                             long long fallback, long long min, long long max) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  return it == object.end() ? std::optional<long long>(fallback) : Integer(*it, key, min, max);
}

std::optional<bool> StepArgs::BoolOr(const Json& object, std::string_view key, bool fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  return it == object.end() ? std::optional<bool>(fallback) : Bool(*it, key);
}

std::optional<std::string> StepArgs::TextOr(const Json& object, std::string_view key,
                                            std::string_view fallback) {
  if (!object.is_object()) return std::string(fallback);
  const auto it = object.find(key);
  return it == object.end() ? std::optional<std::string>(std::string(fallback)) : Text(*it, key);
}

bool ExpectedIsSound(const Json& expected, std::string& why) {
  // "tol" is in this list although ValueMatches does not treat it alone as a condition, so {"tol":
  // 1} reaches the refusal below instead of passing as a plain value.
  if (!expected.is_object() || !(expected.contains("near") || expected.contains("min") ||
                                 expected.contains("max") || expected.contains("tol")))
    return true;  // a plain value, compared as it is
  for (const char* key : {"near", "tol", "min", "max"}) {
    const auto it = expected.find(key);
    if (it != expected.end() && !it->is_number()) {
      why = std::string("\"") + key + "\" takes a number, not " + ShortForLog(*it, 40);
      return false;
    }
  }
  if (expected.contains("tol") && !expected.contains("near")) {
    why = "\"tol\" goes with \"near\"";
    return false;
  }
  // The loop above has shown "tol" to be a number, so get<double> cannot throw here. A negative
  // tolerance could never be met, as a distance is at least 0.
  if (expected.contains("tol") && expected["tol"].get<double>() < 0) {
    why = "\"tol\" cannot be negative";
    return false;
  }
  return true;
}

}  // namespace engine
