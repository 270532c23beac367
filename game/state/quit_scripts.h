#pragma once
// The small quit and close components: the two answers of the quit confirmation, a quit button
// for desktop builds, and a button that the back key presses for as long as it is held.
#include "engine/core/core.h"

namespace game {

class QuitGameScript : public engine::Component {
  RC_COMPONENT(QuitGameScript)
 public:
  void Describe(engine::Fields& f) override;
  void QuitGame();
  void CloseQuit();
};

// Quits when pressed; it hides itself when it starts (shown again by whatever wants it).
class ButtonQuitStandalone : public engine::Component {
  RC_COMPONENT(ButtonQuitStandalone)
 public:
  void Describe(engine::Fields& f) override;
  void QuitPressed();

 protected:
  void Start() override;
};

// Fires its object's button on every frame in which the back key is held down.
class QZButtonCloseInvoke : public engine::Component {
  RC_COMPONENT(QZButtonCloseInvoke)
 protected:
  void Update() override;
};

}  // namespace game
