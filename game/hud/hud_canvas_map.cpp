// The pause menu's objective map: the objective and the helicopter drawn at the map's scale,
// the line between them, and the map slid so the helicopter sits at its centre.
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_field_access.h"
#include "game/missions/mission_controller.h"

namespace game {

namespace {

constexpr const char* kPauseScript = "pausescript";

engine::GameObject* Objective(MissionController* missions) {
  const auto* objective = FieldOf<engine::Ref<engine::GameObject>>(missions, "objMissao0");
  return objective ? objective->Get() : nullptr;
}

// The pause menu's script, on the pause menu or anywhere in the scene; null while there is none.
engine::Component* FindPauseScript(const engine::GameObject* pauseMenu, engine::World& world) {
  if (engine::Component* own = ComponentNamed(pauseMenu, kPauseScript)) return own;
  return world.FindComponentByTypeName(kPauseScript, true);
}

}  // namespace

engine::Component* HudCanvasScript::PauseScript() {
  if (!Pausesc) Pausesc = FindPauseScript(PauseMenu.Get(), gameObject().world());
  return Pausesc.Get();
}

void HudCanvasScript::Atualizarscalemap() {
  const std::int32_t* zoom = FieldOf<std::int32_t>(PauseScript(), "ampliCount");
  const float s = MapScale(zoom ? *zoom : 0);
  x = y = s;

  // Without an objective the marker stays where it was last drawn.
  if (engine::GameObject* objective = Objective(missionController.Get());
      objective && mapwaypoint) {
    const engine::Vector3 p = objective->transform().Position();
    mapwaypoint->SetAnchoredPosition({p.x * s, p.z * s});
  }
  engine::GameObject* heli = Helicopter();
  engine::ui::RectTransform* marker = maphelicopter.Get();
  if (!heli || !marker) return;
  const engine::Vector3 h = heli->transform().Position();
  marker->SetAnchoredPosition({h.x * s, h.z * s});
  marker->transform().SetRotation(engine::Quat::Euler(0, 0, -heli->transform().EulerAngles().y));

  if (engine::ui::RectTransform* line = lineAtoB.Get()) {
    const engine::Vector2 target =
        mapwaypoint ? mapwaypoint->anchoredPosition : marker->anchoredPosition;
    const engine::Vector2 d = target - marker->anchoredPosition;
    line->SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y), kMapLineWidth});
    line->SetPivot({0, 0.5f});
    line->transform().SetPosition(marker->transform().Position());
    line->transform().SetLocalRotation(engine::Quat::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f));
  }

  // Slide the map under its window so the helicopter marker sits at the window's centre.
  engine::Transform* parent = marker->transform().Parent();
  if (auto* layer =
          parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
    layer->SetAnchoredPosition(-marker->anchoredPosition);
}

}  // namespace game
