#pragma once
// A headless engine with the input and UI systems, and helpers that build canvases in code.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline constexpr double kFrame = 1.0 / 60.0;

MATCHER_P2(Near2, expected, tol, "") {
  return std::abs(arg.x - expected.x) <= tol && std::abs(arg.y - expected.y) <= tol;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentInput().Reset();
    Log::ClearMemory();
    engine.AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::Ensure(engine);
  }
  void TearDown() override { CurrentInput().Reset(); }

  // A screen-space canvas; with a reference resolution it scales with the screen.
  GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                         Vector2 reference = {0, 0}, float match = 0.5f) {
    GameObject* go = engine.Scene().CreateObject(name);
    go->AddComponent<RectTransform>();
    if (reference.x > 0) {
      auto* scaler = go->AddComponent<CanvasScaler>();
      scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
      scaler->referenceResolution = reference;
      scaler->matchWidthOrHeight = match;
    }
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  // A rectangle under `parent` with explicit placement.
  GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                       Vector2 sizeDelta) {
    GameObject* go = engine.Scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
    return go;
  }

  // A centred box of the given size at a position from the parent's centre, with an image.
  GameObject* MakeBox(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go =
        MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    go->AddComponent<Image>();
    return go;
  }

  RectTransform& RectOf(GameObject* go) { return *go->GetComponent<RectTransform>(); }
  Vector2 ScreenPos(GameObject* go) {
    const Vector3 p = go->transform().Position();
    return {p.x, p.y};
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      engine.Frame(kFrame);
  }

  Engine engine;
  UiSystem* ui = nullptr;
};

// A throw-away asset folder for a test, removed afterwards; SetAssetsPath points at it.
class AssetFolder {
 public:
  AssetFolder();
  ~AssetFolder();
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;
  // A PNG of one colour (RGBA 0..255).
  void WritePicture(const std::string& relative, int width, int height, std::uint32_t rgba) const;
  // A font with the given advances, line height 10; glyph pictures are white blocks.
  void WriteFont(const std::string& name, const std::vector<std::pair<int, int>>& advances,
                 bool withPictures = false) const;

 private:
  std::filesystem::path path_;
};

}  // namespace uitest
