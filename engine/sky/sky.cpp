#include "engine/sky/sky.h"

#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RC_REGISTER_COMPONENT(Sky);

namespace {
template <class E>
E ClampSelector(E value, int last, const char* what) {
  int v = static_cast<int>(value);
  if (v >= 0 && v <= last) return value;
  int clamped = v < 0 ? 0 : last;
  Log::Warning(std::string("Sky: ") + what + " " + std::to_string(v) + " is outside 0.." +
               std::to_string(last) + "; using " + std::to_string(clamped));
  return static_cast<E>(clamped);
}
}  // namespace

void Sky::Describe(Fields& f) {
  f.Field("Hour", Hour);
  f.Field("Day", Day);
  f.Field("Month", Month);
  f.Field("Year", Year);
  f.Field("Rain", Rain);
  f.Field("Clouds", Clouds);
  f.Field("Atmosphere", Atmosphere);
  f.Field("FadeTime", FadeTime);
  f.Field("RainShaderFadeTime", RainShaderFadeTime);
  f.Field("ViewDistance", ViewDistance);
  f.Field("ApplyToRender", ApplyToRender);
  f.Field("SunLightName", SunLightName);
  f.Method("SetHour", &Sky::SetHour);
  f.Method("SetRain", &Sky::SetRain);
  f.Method("SetClouds", &Sky::SetClouds);
  f.Method("SetAtmosphere", &Sky::SetAtmosphere);
  f.Method("Refresh", &Sky::Refresh);
}

float Sky::FadeProgress() const {
  if (fadeDuration_ <= 0) return 1;
  return Math::Clamp01(fadeElapsed_ / fadeDuration_);
}

// Only the outputs: the renderer is first given them in LateUpdate, once the whole scene exists.
void Sky::Awake() {
  Advance(0);
}

// Values set between creation and the first frame (by the code that made the sky) are the
// starting weather too, not a change to fade to.
void Sky::Start() {
  initialised_ = false;
  Advance(0);
}

void Sky::LateUpdate() {
  Advance(Time::DeltaTime());
  if (ApplyToRender) Apply();
}

void Sky::Refresh() {
  Advance(0);
  if (ApplyToRender) Apply();
}

void Sky::Sanitise() {
  Rain = ClampSelector(Rain, 4, "rain type");
  Clouds = ClampSelector(Clouds, 4, "cloud type");
  Atmosphere = ClampSelector(Atmosphere, 3, "atmosphere type");
  if (!std::isfinite(Hour)) {
    Log::Warning("Sky: the hour is not a number; using 12");
    Hour = 12;
  } else if (Hour < 0 || Hour > 24) {
    // The clock goes round: 25 is 1 in the morning of the next day.
    float wrapped = std::fmod(Hour, 24.0f);
    if (wrapped < 0) wrapped += 24;
    Hour = wrapped;
  }
  if (Month < 1 || Month > 12) {
    int clamped = Month < 1 ? 1 : 12;
    Log::Warning("Sky: month " + std::to_string(Month) + " is outside 1..12; using " +
                 std::to_string(clamped));
    Month = clamped;
  }
  if (Year < 1) {
    Log::Warning("Sky: year " + std::to_string(Year) + " is before year 1; using 1");
    Year = 1;
  }
  int days = SkyModel::DaysInMonth(Month, Year);
  if (Day < 1 || Day > days) {
    int clamped = Day < 1 ? 1 : days;
    Log::Warning("Sky: day " + std::to_string(Day) + " is outside 1.." + std::to_string(days) +
                 "; using " + std::to_string(clamped));
    Day = clamped;
  }
  if (!(FadeTime >= 0)) FadeTime = 0;
}

void Sky::Advance(float seconds) {
  Sanitise();
  WeatherMix target = WeatherMix::For(Rain, Clouds, Atmosphere);
  if (!initialised_) {
    // The weather a scene starts with is there from the first frame, not faded in.
    initialised_ = true;
    mix_ = fadeFrom_ = fadeTo_ = target;
  } else if (Rain != seenRain_ || Clouds != seenClouds_ || Atmosphere != seenAtmosphere_) {
    fadeFrom_ = mix_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = FadeTime;
  } else if (seconds > 0) {
    fadeElapsed_ += seconds;
  }
  seenRain_ = Rain;
  seenClouds_ = Clouds;
  seenAtmosphere_ = Atmosphere;
  mix_ = WeatherMix::Lerp(fadeFrom_, fadeTo_, FadeProgress());

  SkyInputs in;
  in.Hour = Hour;
  in.Day = Day;
  in.Month = Month;
  in.Year = Year;
  in.ViewDistance = ViewDistance;
  state_ = SkyModel::Compute(in, mix_);
}

}  // namespace engine
