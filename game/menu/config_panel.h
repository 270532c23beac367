#pragma once
// The menu's settings panel: control mode, pitch inversion, attitude assist, stick and tilt
// sensitivity, sound and music volume, picture quality, and the keys and gamepad buttons of the
// flight actions. Opened from the menu's gear button and closed by its own button or the back key
// (the scene's DeviceBackButton); every change is stored and applied at once, the bindings in the
// player's bindings file.
#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/controls.h"
#include "engine/ui/ui.h"

namespace game {

class MenuController;

class ConfigPanel : public engine::Component {
  RC_COMPONENT(ConfigPanel)
 public:
  engine::Ref<engine::GameObject> panel;  // the panel shown and hidden
  engine::Ref<MenuController> menu;
  engine::Ref<engine::AudioSource> musicSource;  // the menu's music
  float musicBaseVolume = 0.2f;                  // its level at full music volume
  engine::Ref<engine::ui::Text> controlValue, invertValue, assistValue, stickValue, tiltValue,
      soundValue, musicValue, qualityValue, hint;
  std::vector<engine::Ref<engine::ui::Text>> keyLabels, padLabels;  // one per binding row
  int listeningRow = -1;  // the row waiting for a key or button, -1 none
  bool listeningPad = false;

  void Describe(engine::Fields& f) override;
  void Open();
  void Close();
  bool IsOpen() const;

  void ToggleControl();
  void ToggleInvertPitch();
  void ToggleAssist();              // the attitude assist of keys and gamepads
  void StickSensitivity(int step);  // +1 / -1: a tenth more or less
  void TiltSensitivity(int step);
  void SoundVolume(int step);
  void MusicVolume(int step);
  void Quality(int step);
  void RebindKey(int row);
  void RebindPad(int row);
  void ResetBindings();

  // The stored volumes and quality, applied (at start and after each change).
  static void ApplyStoredAudioAndQuality(engine::AudioSource* music, float musicBaseVolume);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  void FinishRebind(engine::DigitalControl control);
  std::array<bool, engine::kGamepadButtonCount> padBefore_{};
};

}  // namespace game
