#pragma once
// Base of everything a scene holds (game objects and components). Each object carries a life
// token; references (Ref<T>) watch the token, so they read as null once the object is destroyed.
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<void> LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  // Called by the world when the object is destroyed: every Ref to it reads null from now on.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
  friend class World;
};

}  // namespace engine
