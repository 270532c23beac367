#include "engine/sky/sky_model.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = Math::kPi;

float Smooth(float edge0, float edge1, float x) {
  float t = Math::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
Color Mix(const Color& a, const Color& b, float t) {
  return Lerp(a, b, t);
}
Color Times(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
float Luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Unit vector toward a body at an azimuth (degrees clockwise from north, +z, toward east, +x)
// and an elevation above the horizon.
Vector3 Direction(float azimuth, float elevation) {
  float a = azimuth * Math::kDeg2Rad;
  float e = elevation * Math::kDeg2Rad;
  return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

// A body's path over a day: u is hours from its highest point (-12..12), it is above the
// horizon for halfDay hours either side, at `peak` degrees at the top and `depth` below the
// horizon at the bottom. East of south before the top, west after.
void Path(float u, float halfDay, float peak, float depth, float& azimuth, float& elevation) {
  float a = std::fabs(u);
  if (a <= halfDay) {
    elevation = peak * std::cos(kPi / 2 * a / halfDay);
    azimuth = 180 + 90 * u / halfDay;
  } else {
    float night = (a - halfDay) / (12 - halfDay);
    elevation = -depth * std::sin(kPi / 2 * night);
    azimuth = 180 + (u < 0 ? -1.0f : 1.0f) * (90 + 90 * night);
  }
}

float WrapHours(float u) {  // into -12..12
  u = std::fmod(u + 12.0f, 24.0f);
  if (u < 0) u += 24;
  return u - 12;
}

// Clear-sky palette.
constexpr Color kZenithDay{0.24f, 0.47f, 0.86f};
constexpr Color kHorizonDay{0.70f, 0.82f, 0.94f};
constexpr Color kZenithNight{0.010f, 0.016f, 0.045f};
constexpr Color kHorizonNight{0.040f, 0.060f, 0.115f};
constexpr Color kZenithSunset{0.28f, 0.30f, 0.52f};
constexpr Color kHorizonSunset{0.98f, 0.56f, 0.30f};
constexpr Color kSunLow{1.0f, 0.50f, 0.25f};
constexpr Color kSunHigh{1.0f, 0.96f, 0.88f};
constexpr Color kMoonLight{0.62f, 0.70f, 0.90f};
constexpr Color kAmbientDay{0.46f, 0.50f, 0.58f};
constexpr Color kAmbientNight{0.09f, 0.11f, 0.17f};  // dark, but a night flight stays readable
constexpr Color kAmbientSunset{0.55f, 0.42f, 0.38f};
// Weather tints, at full daylight.
constexpr Color kCloudGrey{0.62f, 0.65f, 0.70f};
constexpr Color kStormGrey{0.33f, 0.36f, 0.40f};
constexpr Color kDust{0.78f, 0.64f, 0.46f};
constexpr Color kFogGrey{0.74f, 0.76f, 0.78f};
}  // namespace

WeatherMix WeatherMix::For(RainType rain, CloudType clouds, AtmosphereType atmosphere) {
  static constexpr float kCover[] = {0.0f, 0.2f, 0.45f, 0.7f, 1.0f};
  WeatherMix m;
  m.Clouds = kCover[std::clamp(static_cast<int>(clouds), 0, 4)];
  switch (rain) {
    case RainType::LightRain:
      m.Rain = 0.4f;
      break;
    case RainType::HeavyRain:
      m.Rain = 1.0f;
      break;
    case RainType::LightSnow:
      m.Snow = 0.4f;
      break;
    case RainType::HeavySnow:
      m.Snow = 1.0f;
      break;
    default:
      break;
  }
  switch (atmosphere) {
    case AtmosphereType::Storm:
      m.Storm = 1;
      break;
    case AtmosphereType::Dust:
      m.Dust = 1;
      break;
    case AtmosphereType::Fog:
      m.Fog = 1;
      break;
    default:
      break;
  }
  return m;
}

WeatherMix WeatherMix::Lerp(const WeatherMix& a, const WeatherMix& b, float t) {
  t = Math::Clamp01(t);
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  return {l(a.Clouds, b.Clouds), l(a.Rain, b.Rain), l(a.Snow, b.Snow),
          l(a.Storm, b.Storm),   l(a.Dust, b.Dust), l(a.Fog, b.Fog)};
}

namespace SkyModel {

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  month = std::clamp(month, 1, 12);
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DayOfYear(int day, int month, int year) {
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(month, year));
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

float MoonPhase(int day, int month, int year, float hour) {
  constexpr double kSynodicMonth = 29.530588853;
  // A new moon: 2000-01-06, 18:14.
  const double reference = static_cast<double>(DaysFromCivil(2000, 1, 6)) + 18.23 / 24.0;
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(month, year));
  double days = static_cast<double>(DaysFromCivil(year, month, day)) + hour / 24.0 - reference;
  double phase = std::fmod(days / kSynodicMonth, 1.0);
  if (phase < 0) phase += 1;
  return static_cast<float>(phase);
}

SkyState Compute(const SkyInputs& in, const WeatherMix& w) {
  SkyState s;
  const float hour = std::isfinite(in.Hour) ? in.Hour : 12.0f;

  // Sun: the season shifts the length of the day and the height of the noon sun.
  const float season = std::cos(2 * kPi * (DayOfYear(in.Day, in.Month, in.Year) - 172) / 365.25f);
  const float halfDay = 6.0f + 0.5f * season;
  const float noonSun = 62.0f + 14.0f * season;
  float sunAzimuth = 0, sunElevation = 0;
  Path(WrapHours(hour - 12), halfDay, noonSun, 35.0f, sunAzimuth, sunElevation);
  s.SunElevation = sunElevation;
  s.SunDirection = Direction(sunAzimuth, sunElevation);

  // Moon: it lags the sun by its age, so a full moon is highest at midnight.
  const float phase = MoonPhase(in.Day, in.Month, in.Year, hour);
  float moonAzimuth = 0, moonElevation = 0;
  Path(WrapHours(hour - 12 - 24 * phase), 6.0f, 55.0f, 35.0f, moonAzimuth, moonElevation);
  s.MoonElevation = moonElevation;
  s.MoonDirection = Direction(moonAzimuth, moonElevation);
  s.MoonIllumination = (1 - std::cos(2 * kPi * phase)) / 2;

  s.Daylight = Smooth(-6.0f, 8.0f, sunElevation);
  const float d = s.Daylight;
  // The warm glow of sunrise and sunset: strongest with the sun just on the horizon.
  // It fades to nothing at 8 degrees up and 6 down.
  const float glow = Math::Clamp01(1 - std::fabs(sunElevation - 1) / 7);
  const float bright = 0.06f + 0.94f * d;  // how lit the clouds, dust and fog are
  const float clear = Math::Clamp01(1 - w.Storm - w.Dust - w.Fog);

  // Sky colours: the clear sky of the hour, then the weather over it.
  Color zenith = Mix(Mix(kZenithNight, kZenithDay, d), kZenithSunset, glow * 0.6f);
  Color horizon = Mix(Mix(kHorizonNight, kHorizonDay, d), kHorizonSunset, glow * 0.8f);
  zenith = Mix(zenith, Times(kCloudGrey, bright), w.Clouds * 0.85f);
  horizon = Mix(horizon, Times(kCloudGrey, bright * 1.05f), w.Clouds * 0.7f);
  zenith = Mix(zenith, Times(kDust, bright * 0.85f), w.Dust * 0.45f);
  horizon = Mix(horizon, Times(kDust, bright), w.Dust * 0.75f);
  zenith = Mix(zenith, Times(kFogGrey, bright), w.Fog * 0.6f);
  horizon = Mix(horizon, Times(kFogGrey, bright), w.Fog * 0.9f);
  zenith = Times(Mix(zenith, Times(kStormGrey, bright), w.Storm * 0.6f), 1 - 0.45f * w.Storm);
  horizon = Times(Mix(horizon, Times(kStormGrey, bright), w.Storm * 0.6f), 1 - 0.45f * w.Storm);
  s.ZenithColor = zenith;
  s.HorizonColor = horizon;

  // The main light: the sun while it is up, the moon once the sun is well down. Each fades to
  // nothing before the other takes over, so the light never jumps.
  const float shade =
      (1 - 0.65f * w.Clouds) * (1 - 0.5f * w.Storm) * (1 - 0.4f * w.Dust) * (1 - 0.55f * w.Fog);
  if (sunElevation >= -3) {
    s.LightDirection = -s.SunDirection;
    s.LightColor = Mix(kSunLow, kSunHigh, Smooth(0, 25, sunElevation));
    s.LightIntensity = 1.1f * Smooth(-3, 6, sunElevation) * shade;
  } else {
    s.LightDirection = -s.MoonDirection;
    s.LightColor = kMoonLight;
    s.LightIntensity = 0.18f * s.MoonIllumination * Smooth(-3, 10, moonElevation) *
                       (1 - 0.8f * w.Clouds) * (1 - Smooth(-9, -3, sunElevation));
  }

  // Ambient light: the sky's light from every side.
  const float moonUp = Smooth(-3, 10, moonElevation) * s.MoonIllumination;
  Color ambient = Mix(kAmbientNight, kAmbientDay, d);
  ambient = Color{ambient.r + 0.06f * moonUp * (1 - d), ambient.g + 0.07f * moonUp * (1 - d),
                  ambient.b + 0.10f * moonUp * (1 - d)};
  ambient = Mix(ambient, kAmbientSunset, glow * 0.4f);
  ambient = Times(ambient, (1 - 0.25f * w.Clouds) * (1 - 0.45f * w.Storm));
  ambient = Mix(ambient, Times(kDust, bright * 0.6f), w.Dust * 0.4f);
  ambient = Mix(ambient, Times(kFogGrey, bright * 0.7f), w.Fog * 0.5f);
  s.AmbientColor = ambient;
  s.AmbientIntensity = Luminance(ambient);

  // Fog: it closes in with dust, fog, storm and falling rain or snow, in the horizon's colour so
  // the distance melts into the sky.
  const float seen = (clear * 1.0f + w.Storm * 0.5f + w.Dust * 0.35f + w.Fog * 0.12f) *
                     (1 - 0.3f * w.Rain - 0.45f * w.Snow);
  const float startShare = clear * (1 / 1.2f) + w.Storm * 0.25f + w.Dust * 0.1f;
  const float view =
      std::isfinite(in.ViewDistance) && in.ViewDistance > 1 ? in.ViewDistance : 2500.0f;
  s.FogEnd = view * seen;
  s.FogStart = s.FogEnd * startShare;
  s.FogDensity = Math::Clamp01(1 - seen);
  s.FogColor = horizon;

  s.CloudCover = w.Clouds;
  s.RainAmount = w.Rain;
  s.SnowAmount = w.Snow;
  return s;
}

}  // namespace SkyModel
}  // namespace engine
