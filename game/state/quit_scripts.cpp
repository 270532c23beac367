/*
 * Connects quit and close buttons to the engine. Both quit buttons end in QuitApplication, so the
 * request is logged the same way from either.
 */
#include "game/state/quit_scripts.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace game {

RC_REGISTER_COMPONENT(QuitGameScript);
RC_REGISTER_COMPONENT(ButtonQuitStandalone);
RC_REGISTER_COMPONENT(QZButtonCloseInvoke);

namespace {

void QuitApplication() {
  engine::Log::Info("Quit requested");
  engine::Engine::Current().Quit();
}

}  // namespace

void QuitGameScript::Describe(engine::Fields& f) {
  f.Method("QuitGame", &QuitGameScript::QuitGame);
  f.Method("CloseQuit", &QuitGameScript::CloseQuit);
}

void QuitGameScript::QuitGame() {
  QuitApplication();
}

// Declining hides the object this component sits on, and the game goes on.
void QuitGameScript::CloseQuit() {
  gameObject().SetActive(false);
}

void ButtonQuitStandalone::Describe(engine::Fields& f) {
  f.Method("QuitPressed", &ButtonQuitStandalone::QuitPressed);
}

void ButtonQuitStandalone::Start() {
  gameObject().SetActive(false);
}

void ButtonQuitStandalone::QuitPressed() {
  QuitApplication();
}

void QZButtonCloseInvoke::Update() {
  // GetButton reports the held state, so the button's handler must tolerate being run on
  // consecutive frames. An object without a button ignores the key.
  if (!engine::Input::GetButton("Back")) return;
  if (auto* button = GetComponent<engine::ui::Button>()) button->Press();
}

}  // namespace game
