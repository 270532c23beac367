/*
 * Keeps the current graphics quality level, with its name and multisample count, in one
 * function-local state that starts from the "Automatic" profile. Switching the level copies the
 * name and sample count out of the profile table and then hands the profile to the installed
 * applier; changing the anti-aliasing alone goes through the same applier. Installing an applier
 * does not run it, so a level set earlier reaches it only with the next change.
 */
#include "toolkit/quality_settings.h"

#include <algorithm>

#include "engine/core/field_path.h"
#include "engine/core/log.h"

namespace toolkit {
namespace {

struct QualityState {
  int level = QualitySettings::kAutomatic;
  std::string name;
  int antiAliasing = 0;
  QualitySettings::Applier applier;
};

// Built on first use, so the registration below can take its fields during static initialisation,
// whatever order the source files are initialised in.
QualityState& State() {
  static QualityState state = [] {
    QualityState s;
    s.name = QualitySettings::Levels()[QualitySettings::kAutomatic].name;
    s.antiAliasing = QualitySettings::Levels()[QualitySettings::kAutomatic].antiAliasing;
    return s;
  }();
  return state;
}

const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("QualitySettings.level", State().level);
  engine::RegisterStaticField("QualitySettings.name", State().name);
  engine::RegisterStaticField("QualitySettings.antiAliasing", State().antiAliasing);
  return true;
}();

}  // namespace

const std::array<QualityProfile, QualitySettings::kLevelCount>& QualitySettings::Levels() {
  // View distances follow the flight cameras' bands: 1000 m up to level 1, 2500 m up to 3,
  // 3500 m above.
  static const std::array<QualityProfile, kLevelCount> levels{{
      {"Lowest", 1000, false, 0, 0.25f, false, 0, 0},
      {"Low", 1000, false, 0, 0.4f, false, 0, 1},
      {"MobileLow", 2500, false, 0, 0.5f, true, 0, 1},
      {"MobileMedium", 2500, false, 0, 0.75f, true, 2, 2},
      {"MobileHigh", 3500, true, 80, 1.0f, true, 2, 4},
      {"Desktop", 3500, true, 150, 1.0f, true, 4, 4},
      {"Automatic", 3500, false, 0, 0.75f, true, 2, 2},
  }};
  return levels;
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> names;
  for (const QualityProfile& p : Levels())
    names.push_back(p.name);
  return names;
}

int QualitySettings::GetQualityLevel() {
  return State().level;
}

const QualityProfile& QualitySettings::Current() {
  // The clamp keeps the index inside the table even if the stored level was changed by another
  // route than SetQualityLevel: 9 would read entry 6.
  return Levels()[static_cast<std::size_t>(std::clamp(State().level, 0, kLevelCount - 1))];
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  if (level < 0 || level >= kLevelCount) {
    engine::Log::Warning("QualitySettings: no quality level " + std::to_string(level) +
                         "; using the nearest");
    level = std::clamp(level, 0, kLevelCount - 1);
  }
  QualityState& s = State();
  // The level goes in first because Current() looks the profile up from it. The copy of
  // antiAliasing drops any count set earlier through SetAntiAliasing.
  s.level = level;
  s.name = Current().name;
  s.antiAliasing = Current().antiAliasing;
  engine::Log::Info("QualitySettings: level " + std::to_string(level) + " (" + s.name + ")");
  if (s.applier) s.applier(Current(), s.antiAliasing, applyExpensiveChanges);
}

int QualitySettings::AntiAliasing() {
  return State().antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
  QualityState& s = State();
  // A negative count becomes 0; there is no upper limit or rounding to a supported count.
  s.antiAliasing = std::max(0, samples);
  if (s.applier) s.applier(Current(), s.antiAliasing, true);
}

void QualitySettings::SetApplier(Applier applier) {
  State().applier = std::move(applier);
}

}  // namespace toolkit
