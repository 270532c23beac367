/*
 * Runs the settings panel. The setting handlers change a value, put it into effect and end in
 * Refresh, which redraws the labels from the stored or live state instead of from copies kept
 * here. Rebinding spans several frames: RebindKey or RebindPad chooses the row, Update waits for a
 * press or Escape, and FinishRebind saves and installs the new control. listeningRow is -1 while
 * no press is awaited.
 */
#include "game/menu/config_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/flight/attitude_assist.h"
#include "game/menu/config_bindings.h"
#include "game/menu/menu_controller.h"
#include "game/state/control_settings.h"
#include "game/state/pref_keys.h"
#include "toolkit/quality_settings.h"

namespace game {

RC_REGISTER_COMPONENT(ConfigPanel);

namespace {

constexpr float kDefaultMusic = 0.6f;

// v == v is false only for NaN, which std::clamp would let through unchanged; it becomes the
// fallback. Other values outside 0..1 are pulled to the nearer end.
float StoredVolume(std::string_view key, float fallback) {
  const float v = engine::Prefs::GetFloat(key, fallback);
  return v == v ? std::clamp(v, 0.0f, 1.0f) : fallback;
}

// Tenths, so repeated steps land on round values.
float Stepped(float value, int step, float lo, float hi) {
  // 0.6 with step 1 gives round(7) / 10 = 0.7, and a stored 0.64 with step -1 gives round(5.4) /
  // 10 = 0.5. At the upper end of a 0..1 range, 1.0 with step 1 is clamped back to 1.0.
  return std::clamp(std::round(value * 10.0f + static_cast<float>(step)) / 10.0f, lo, hi);
}

// Rounds instead of truncating, so a product such as 69.99999 shows as 70 %.
std::string Percent(float v) {
  return std::to_string(static_cast<int>(std::lround(v * 100))) + " %";
}

std::string Factor(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f x", v);
  return text;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The player's quality choice; -1 leaves the level the device profile picked.
int StoredQuality() {
  return engine::Prefs::GetInt(PrefKeys::kQualityLevel, -1);
}

}  // namespace

void ConfigPanel::Describe(engine::Fields& f) {
  f.Field("panel", panel);
  f.Field("menu", menu);
  f.Field("musicSource", musicSource);
  f.Field("musicBaseVolume", musicBaseVolume);
  f.Field("controlValue", controlValue);
  f.Field("invertValue", invertValue);
  f.Field("assistValue", assistValue);
  f.Field("stickValue", stickValue);
  f.Field("tiltValue", tiltValue);
  f.Field("soundValue", soundValue);
  f.Field("musicValue", musicValue);
  f.Field("qualityValue", qualityValue);
  f.Field("hint", hint);
  f.Field("keyLabels", keyLabels);
  f.Field("padLabels", padLabels);
  f.Field("listeningRow", listeningRow);
  f.Field("listeningPad", listeningPad);
  f.Method("Open", &ConfigPanel::Open);
  f.Method("Close", &ConfigPanel::Close);
  f.Method("ToggleControl", &ConfigPanel::ToggleControl);
  f.Method("ToggleInvertPitch", &ConfigPanel::ToggleInvertPitch);
  f.Method("ToggleAssist", &ConfigPanel::ToggleAssist);
  f.Method("StickSensitivity", &ConfigPanel::StickSensitivity);
  f.Method("TiltSensitivity", &ConfigPanel::TiltSensitivity);
  f.Method("SoundVolume", &ConfigPanel::SoundVolume);
  f.Method("MusicVolume", &ConfigPanel::MusicVolume);
  f.Method("Quality", &ConfigPanel::Quality);
  f.Method("RebindKey", &ConfigPanel::RebindKey);
  f.Method("RebindPad", &ConfigPanel::RebindPad);
  f.Method("ResetBindings", &ConfigPanel::ResetBindings);
}

// Works from the stored values, so handlers must write their setting before calling it. The music
// volume is computed from the base each time and not from the source's current volume, so repeated
// calls do not compound: a base of 0.5 at the default 0.6 gives 0.3 every time.
void ConfigPanel::ApplyStoredAudioAndQuality(engine::AudioSource* music, float musicBaseVolume) {
  engine::AudioListener::SetVolume(StoredVolume(PrefKeys::kSoundVolume, 1.0f));
  if (music) music->volume = musicBaseVolume * StoredVolume(PrefKeys::kMusicVolume, kDefaultMusic);
  // A stored -1, or a value at or above the automatic level, leaves the current level alone. The
  // level is set only when it differs, which matters because each volume step also comes through
  // here.
  const int quality = StoredQuality();
  if (quality >= 0 && quality < toolkit::QualitySettings::kAutomatic &&
      quality != toolkit::QualitySettings::GetQualityLevel())
    toolkit::QualitySettings::SetQualityLevel(quality, true);
}

void ConfigPanel::Start() {
  // Reloaded before Refresh, which reads the control settings through Current().
  ControlSettings::Reload();
  ApplyStoredAudioAndQuality(musicSource.Get(), musicBaseVolume);
  Refresh();
}

bool ConfigPanel::IsOpen() const {
  return panel && panel->ActiveSelf();
}

void ConfigPanel::Open() {
  if (panel) panel->SetActive(true);
  // Cleared before Refresh so that no row shows "..." from an earlier wait.
  listeningRow = -1;
  Refresh();
}

void ConfigPanel::Close() {
  // Ends a pending rebind, so a key pressed after closing is not taken as the new control. The
  // labels can wait, as Open redraws them.
  listeningRow = -1;
  if (panel) panel->SetActive(false);
}

void ConfigPanel::ToggleControl() {
  // The menu makes the change; Refresh then reads the stored choice, so the label shows whatever
  // the menu left there.
  if (menu) menu->ChangeControl();
  Refresh();
}

void ConfigPanel::ToggleInvertPitch() {
  // Edits a copy, so the change reaches the rest of the game only through Set. Without that call,
  // Refresh would still show the old value, since it reads Current().
  ControlSettings s = ControlSettings::Current();
  s.invertPitch = !s.invertPitch;
  s.Save();
  ControlSettings::Set(s);
  engine::Prefs::Save();
  Refresh();
}

void ConfigPanel::ToggleAssist() {
  AttitudeAssist::SetEnabled(!AttitudeAssist::Enabled());
  Refresh();
}

// step counts tenths and may be negative: -1 lowers the factor by 0.1, down to kMinSensitivity.
void ConfigPanel::StickSensitivity(int step) {
  ControlSettings s = ControlSettings::Current();
  s.stickSensitivity = Stepped(s.stickSensitivity, step, ControlSettings::kMinSensitivity,
                               ControlSettings::kMaxSensitivity);
  s.Save();
  ControlSettings::Set(s);
  Refresh();
}

void ConfigPanel::TiltSensitivity(int step) {
  ControlSettings s = ControlSettings::Current();
  s.tiltSensitivity = Stepped(s.tiltSensitivity, step, ControlSettings::kMinSensitivity,
                              ControlSettings::kMaxSensitivity);
  s.Save();
  ControlSettings::Set(s);
  Refresh();
}

void ConfigPanel::SoundVolume(int step) {
  // Stored first, because the call below reads the volume back from the preferences.
  engine::Prefs::SetFloat(PrefKeys::kSoundVolume,
                          Stepped(StoredVolume(PrefKeys::kSoundVolume, 1.0f), step, 0, 1));
  ApplyStoredAudioAndQuality(musicSource.Get(), musicBaseVolume);
  Refresh();
}

void ConfigPanel::MusicVolume(int step) {
  engine::Prefs::SetFloat(PrefKeys::kMusicVolume,
                          Stepped(StoredVolume(PrefKeys::kMusicVolume, kDefaultMusic), step, 0, 1));
  ApplyStoredAudioAndQuality(musicSource.Get(), musicBaseVolume);
  Refresh();
}

void ConfigPanel::Quality(int step) {
  // The named levels below the automatic one, wrapping round.
  const int count = toolkit::QualitySettings::kAutomatic;
  // Without a usable stored choice, stepping starts from the level in force, clamped so that the
  // automatic level counts as the highest named one.
  int level = StoredQuality();
  if (level < 0 || level >= count)
    level = std::clamp(toolkit::QualitySettings::GetQualityLevel(), 0, count - 1);
  // The % operator keeps the sign of its left side, hence the added count. With a count of 3,
  // stepping -1 from level 0 gives (-1 + 3) % 3 = 2, and +1 from level 2 gives 0.
  level = ((level + step) % count + count) % count;
  engine::Prefs::SetInt(PrefKeys::kQualityLevel, level);
  ApplyStoredAudioAndQuality(musicSource.Get(), musicBaseVolume);
  Refresh();
}

void ConfigPanel::RebindKey(int row) {
  // listeningRow later indexes kBindingRows in Refresh and FinishRebind without another check, so
  // a row outside the table is refused here.
  if (row < 0 || row >= static_cast<int>(kBindingRows.size())) return;
  // One row and one kind are awaited at a time; a second click moves the wait to the new row.
  listeningRow = row;
  listeningPad = false;
  Refresh();
}

void ConfigPanel::RebindPad(int row) {
  if (row < 0 || row >= static_cast<int>(kBindingRows.size())) return;
  listeningRow = row;
  listeningPad = true;
  // Buttons already held (the one that clicked, on a pad) do not count as the new one.
  for (std::size_t b = 0; b < padBefore_.size(); ++b)
    padBefore_[b] = engine::CurrentInput().GetGamepadButton(static_cast<engine::GamepadButton>(b));
  Refresh();
}

void ConfigPanel::ResetBindings() {
  listeningRow = -1;
  engine::InputBindings defaults = engine::DefaultBindings();
  // Saved before the move below, which leaves `defaults` without dependable contents.
  SaveBindingsFile(defaults, BindingsFilePath());
  engine::CurrentInput().SetBindings(std::move(defaults));
  Refresh();
}

// Needs listeningRow to be a valid row, which Update makes sure of before calling. The bindings
// are copied, edited and then installed whole. A failed save is only logged, and the new control
// still takes effect in the running game.
void ConfigPanel::FinishRebind(engine::DigitalControl control) {
  engine::InputBindings bindings = engine::CurrentInput().Bindings();
  if (Rebind(bindings, kBindingRows[listeningRow], control)) {
    SaveBindingsFile(bindings, BindingsFilePath());
    engine::CurrentInput().SetBindings(std::move(bindings));
  }
  // Reached even when Rebind refuses the row, so the panel stops waiting either way.
  listeningRow = -1;
  Refresh();
}

void ConfigPanel::Update() {
  if (listeningRow < 0 || !IsOpen()) return;
  const engine::InputState& input = engine::CurrentInput();
  // Checked before either kind of press, so Escape also cancels a wait for a gamepad button.
  if (input.GetKeyDown(engine::KeyCode::Escape)) {
    listeningRow = -1;
    Refresh();
    return;
  }
  // PressedPadButton updates padBefore_ on each frame of the wait, so a button held since the
  // click counts only after it has been released and pressed again.
  std::optional<engine::DigitalControl> pressed =
      listeningPad ? PressedPadButton(input, padBefore_) : PressedKey(input);
  if (pressed) FinishRebind(*pressed);
}

void ConfigPanel::Refresh() {
  const ControlSettings& s = ControlSettings::Current();
  // Only a stored 1 means stick; a missing setting or another number shows as tilt.
  SetText(controlValue, engine::Prefs::GetInt(PrefKeys::kControl, 0) == 1 ? "STICK" : "TILT");
  SetText(invertValue, s.invertPitch ? "ON" : "OFF");
  SetText(assistValue, AttitudeAssist::Enabled() ? "ON" : "OFF");
  SetText(stickValue, Factor(s.stickSensitivity));
  SetText(tiltValue, Factor(s.tiltSensitivity));
  SetText(soundValue, Percent(StoredVolume(PrefKeys::kSoundVolume, 1.0f)));
  SetText(musicValue, Percent(StoredVolume(PrefKeys::kMusicVolume, kDefaultMusic)));
  const auto names = toolkit::QualitySettings::Names();
  const int level = std::clamp(toolkit::QualitySettings::GetQualityLevel(), 0,
                               static_cast<int>(names.size()) - 1);
  std::string quality = names.empty() ? "-" : names[static_cast<std::size_t>(level)];
  for (char& c : quality)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  SetText(qualityValue, quality);
  const engine::InputBindings& bindings = engine::CurrentInput().Bindings();
  for (std::size_t i = 0; i < kBindingRows.size(); ++i) {
    // Only the awaited column of the waiting row shows "..."; its other column keeps its control.
    // The size checks allow a panel with fewer labels than there are rows.
    const bool waiting = listeningRow == static_cast<int>(i);
    if (i < keyLabels.size())
      SetText(keyLabels[i], waiting && !listeningPad
                                ? "..."
                                : BoundControlLabel(bindings, kBindingRows[i],
                                                    engine::DigitalControl::Kind::Key));
    if (i < padLabels.size())
      SetText(padLabels[i], waiting && listeningPad
                                ? "..."
                                : BoundControlLabel(bindings, kBindingRows[i],
                                                    engine::DigitalControl::Kind::GamepadButton));
  }
  // The row is in range here, because RebindKey and RebindPad accept only rows of the table and
  // the other writers set -1.
  if (listeningRow >= 0)
    SetText(hint, std::string(listeningPad ? "Press a gamepad button for " : "Press a key for ") +
                      kBindingRows[listeningRow].label + "   (Esc cancels)");
  else
    SetText(hint, "Click a key or button to change it.");
}

}  // namespace game
