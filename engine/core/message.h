#pragma once
// Operations callable by name: SendMessage, Invoke and widget callbacks bound in data files all
// go through one registry, the methods each component declares next to its fields.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/math/math.h"

namespace engine {

class Object;

// The optional argument of a call by name. Numbers convert between int, float and bool.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, Object*>;

bool ArgToBool(const MessageArg& arg);
int ArgToInt(const MessageArg& arg);
float ArgToFloat(const MessageArg& arg);
std::string ArgToString(const MessageArg& arg);
Vector3 ArgToVector3(const MessageArg& arg);

using MessageFn = std::function<void(const MessageArg&)>;

namespace detail {
template <class A>
decltype(auto) ConvertArg(const MessageArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgToBool(arg);
  else if constexpr (std::is_enum_v<D>)
    return static_cast<D>(ArgToInt(arg));
  else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(ArgToInt(arg));
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(ArgToFloat(arg));
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgToString(arg);
  else if constexpr (std::is_same_v<D, Vector3>)
    return ArgToVector3(arg);
  else if constexpr (std::is_pointer_v<D>) {
    Object* const* p = std::get_if<Object*>(&arg);
    return p ? dynamic_cast<D>(*p) : static_cast<D>(nullptr);
  } else
    static_assert(sizeof(D) == 0, "unsupported message argument type");
}
}  // namespace detail

}  // namespace engine
