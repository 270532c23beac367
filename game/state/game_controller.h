#pragma once
// Holds a state set in the scene file. Flight versus menu is decided by MissionController::Ingame;
// this holder is only what the scene says it is.
#include "engine/core/core.h"
#include "game/state/game_states.h"

namespace game {

class GameController : public engine::Component {
  RC_COMPONENT(GameController)
 public:
  GameStates currentState = GameStates::MAINMENU;

  GameStates GetCurrentState() const { return currentState; }

  void Describe(engine::Fields& f) override { f.Field("currentState", currentState); }
};

}  // namespace game
