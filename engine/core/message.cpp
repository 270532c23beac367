/*
 * Turns the argument of a call by name into the type the receiving method takes. Each function
 * asks for one alternative after another with get_if, which gives null for a type not held. What
 * has no conversion ends as false, zero, an empty string or a default vector, without an
 * exception.
 */
#include "engine/core/message.h"

#include <cstdlib>

namespace engine {

bool ArgToBool(const MessageArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b;
  if (auto* i = std::get_if<int>(&arg)) return *i != 0;
  if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
  // Only these two exact texts are true: "2" gives false here, though ArgToInt reads it as 2.
  if (auto* s = std::get_if<std::string>(&arg)) return *s == "true" || *s == "1";
  if (auto* o = std::get_if<Object*>(&arg)) return *o != nullptr;
  return false;
}

int ArgToInt(const MessageArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  // Reads leading digits only: "12px" gives 12, "abc" gives 0.
  if (auto* s = std::get_if<std::string>(&arg)) return std::atoi(s->c_str());
  return 0;
}

float ArgToFloat(const MessageArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b ? 1.0f : 0.0f;
  if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* s = std::get_if<std::string>(&arg)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

std::string ArgToString(const MessageArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  // Always six decimals: 0.5f becomes "0.500000".
  if (auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  return {};
}

Vector3 ArgToVector3(const MessageArg& arg) {
  if (auto* v = std::get_if<Vector3>(&arg)) return *v;
  return {};
}

}  // namespace engine
