// The steady cruise the frame benchmarks measure must be a real flight of the real game: if a
// change to the flight, the HUD or the start of a flight left the helicopter on the pad or in
// the sea, the benchmarks would time the wrong thing without a word.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui_system.h"
#include "fixture/game_engine.h"

namespace {

TEST(CruiseTest, TheBenchmarkFlightCruisesOverTheCityWithTheHudUp) {
  fixture::GameEngine game;
  ASSERT_EQ(game.PlayScenarioFile("flight_cruise_start.json"), 0) << game.Output();
  fixture::Cruise cruise;
  ASSERT_TRUE(cruise.Attach());
  const std::size_t objects = game.Engine().Scene().ObjectCount();
  for (int i = 0; i < 60 * 25; ++i) {
    cruise.Fly();
    game.Frame();
  }
  EXPECT_TRUE(cruise.EngineRunning());
  // Climbing to, or holding, its 150 m.
  EXPECT_GT(cruise.Altitude(), 60);
  EXPECT_LT(cruise.Altitude(), 200);
  EXPECT_GT(cruise.Speed(), 15);
  // The HUD is laid out and listed for drawing every frame of it.
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
  ASSERT_NE(ui, nullptr);
  EXPECT_GT(ui->Walk().Entries().size(), 50u);
  // A cruise makes nothing that lingers (effects of the start may have ended).
  EXPECT_LE(game.Engine().Scene().ObjectCount(), objects + 5);
}

}  // namespace
