/*
 * Checks SkyModel, which turns a date, an hour and a weather mix into a SkyState of sun, moon,
 * light, colours and fog. No engine or scene is needed: the tests call Compute, mostly through At,
 * and compare the returned values. Most bounds are ranges or comparisons between two skies, so the
 * model can be tuned without breaking them; exact checks are kept for values such as cloud cover
 * and calendar results.
 */
#include "engine/sky/sky_model.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// Weights the channels by how bright they look (the Rec. 709 factors), so a saturated blue counts
// as much darker than a green of equal strength.
float Luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The defaults give an equinox date with an unset weather mix, so a test names just what it
// varies. The day comes before the month.
SkyState At(float hour, int day = 21, int month = 3, WeatherMix w = {}) {
  SkyInputs in;
  in.Hour = hour;
  in.Day = day;
  in.Month = month;
  in.Year = 2017;
  return SkyModel::Compute(in, w);
}

TEST(SkyModel, HourTable) {
  struct Row {
    float hour;
    float minElevation, maxElevation;
    float minDaylight, maxDaylight;
    float east;  // sign of the sun's x: +1 east, -1 west, 0 either
  };
  // Around the equinox.
  const Row rows[] = {
      {0, -40, -25, 0, 0, 0},      {3, -35, -15, 0, 0, 1},   {6, -3, 3, 0.2f, 0.6f, 1},
      {9, 35, 50, 1, 1, 1},        {12, 55, 70, 1, 1, 0},    {15, 35, 50, 1, 1, -1},
      {18, -3, 3, 0.2f, 0.6f, -1}, {21, -35, -15, 0, 0, -1}, {24, -40, -25, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("hour " + std::to_string(r.hour));
    SkyState s = At(r.hour);
    EXPECT_GE(s.SunElevation, r.minElevation);
    EXPECT_LE(s.SunElevation, r.maxElevation);
    EXPECT_GE(s.Daylight, r.minDaylight);
    EXPECT_LE(s.Daylight, r.maxDaylight);
    EXPECT_NEAR(glm::length(s.SunDirection), 1, 1e-4f);
    if (r.east != 0) {
      // Multiplying by the expected sign lets one bound serve both sides: at 15 h x must be below
      // -0.3, and times -1 that is above 0.3.
      EXPECT_GT(s.SunDirection.x * r.east, 0.3f);
    }
  }
  SkyState noon = At(12), midnight = At(0);
  EXPECT_LT(noon.SunDirection.z, -0.4f);  // the noon sun stands in the south
  EXPECT_GT(Luminance(noon.ZenithColor), 0.35f);
  EXPECT_GT(noon.ZenithColor.b, noon.ZenithColor.r);  // a blue sky
  EXPECT_GT(noon.LightIntensity, 0.9f);
  EXPECT_LT(noon.LightDirection.y, -0.8f);  // the light comes down from above
  EXPECT_LT(Luminance(midnight.ZenithColor), 0.03f);
  EXPECT_LT(midnight.AmbientIntensity, 0.3f * noon.AmbientIntensity);
  EXPECT_GT(noon.AmbientIntensity, 0.4f);
  // Hour 24 is midnight of the same date, not of the next one, hence exact equality.
  EXPECT_EQ(At(24).SunElevation, At(0).SunElevation);
  // The sky dims monotonically through the evening.
  float previous = 1e9f;
  // Steps of 0.5 are exact in a float, so the loop does reach 24.
  for (float h = 12; h <= 24; h += 0.5f) {
    float lum = Luminance(At(h).ZenithColor);
    EXPECT_LE(lum, previous + 1e-4f) << "hour " << h;
    previous = lum;
  }
}

TEST(SkyModel, SeasonsShiftTheDayMildly) {
  SkyState juneNoon = At(12, 21, 6), decNoon = At(12, 21, 12);
  EXPECT_GT(juneNoon.SunElevation, decNoon.SunElevation + 20);
  // Together with the check at five, this places the June sunrise between five and six.
  EXPECT_GT(At(6, 21, 6).SunElevation, 3);    // up before six in summer
  EXPECT_LT(At(6, 21, 12).SunElevation, -3);  // still down in winter
  EXPECT_LT(At(5, 21, 6).SunElevation, 0);    // but not by five
  EXPECT_EQ(SkyModel::DayOfYear(31, 12, 2016), 366);
  // 2000 is a leap year because 400 divides it; 1900 is not, being divisible by 100 but not by
  // 400.
  EXPECT_EQ(SkyModel::DaysInMonth(2, 2000), 29);
  EXPECT_EQ(SkyModel::DaysInMonth(2, 1900), 28);
}

TEST(SkyModel, TheFullMoonIsHighAtMidnight) {
  // 2017-01-12 was a full moon, 2017-01-28 a new one.
  EXPECT_NEAR(SkyModel::MoonPhase(12, 1, 2017, 12), 0.5f, 0.05f);
  float newPhase = SkyModel::MoonPhase(28, 1, 2017, 12);
  // The phase runs from 0 to 1 and wraps at new moon, so a new moon may read 0.02 or 0.98. The
  // smaller of p and 1 - p is the distance to it either way.
  EXPECT_LT(std::min(newPhase, 1 - newPhase), 0.05f);
  SkyState full = At(0, 12, 1);
  EXPECT_GT(full.MoonElevation, 30);
  EXPECT_GT(full.MoonIllumination, 0.95f);
  EXPECT_GT(full.LightIntensity, 0.05f);  // moonlight
  EXPECT_GT(full.LightDirection.y, -1.0f);
  EXPECT_LT(full.LightDirection.y, -0.3f);
  EXPECT_LT(At(0, 28, 1).LightIntensity, 0.01f);  // no moon, no light
}

TEST(SkyModel, WeatherCoversThickensAndDarkens) {
  using R = RainType;
  using C = CloudType;
  using A = AtmosphereType;
  // All six skies share the same noon, so differences between them come from the weather alone.
  SkyState clear = At(12, 21, 3, WeatherMix::For(R::None, C::None, A::Clear));
  SkyState overcast = At(12, 21, 3, WeatherMix::For(R::None, C::Overcast, A::Clear));
  SkyState storm = At(12, 21, 3, WeatherMix::For(R::HeavyRain, C::Overcast, A::Storm));
  SkyState dust = At(12, 21, 3, WeatherMix::For(R::None, C::Few, A::Dust));
  SkyState fog = At(12, 21, 3, WeatherMix::For(R::None, C::Scattered, A::Fog));
  SkyState snow = At(12, 21, 3, WeatherMix::For(R::LightSnow, C::Broken, A::Storm));

  EXPECT_EQ(clear.CloudCover, 0);
  EXPECT_EQ(overcast.CloudCover, 1);
  EXPECT_EQ(storm.RainAmount, 1);
  EXPECT_EQ(snow.SnowAmount, 0.4f);
  EXPECT_EQ(snow.RainAmount, 0);
  EXPECT_NEAR(clear.FogEnd, 2500, 1e-3f);
  // Fog starts at its end distance divided by 1.2, here about 2083.
  EXPECT_NEAR(clear.FogStart, 2500 / 1.2f, 1e-2f);
  EXPECT_LT(fog.FogEnd, 0.2f * clear.FogEnd);
  EXPECT_LT(dust.FogEnd, 0.5f * clear.FogEnd);
  EXPECT_LT(storm.FogEnd, clear.FogEnd);
  EXPECT_GT(fog.FogDensity, dust.FogDensity);
  EXPECT_GT(dust.FogDensity, clear.FogDensity);
  EXPECT_LT(Luminance(storm.ZenithColor), 0.5f * Luminance(overcast.ZenithColor));
  EXPECT_LT(storm.LightIntensity, 0.5f * clear.LightIntensity);
  EXPECT_LT(storm.AmbientIntensity, clear.AmbientIntensity);
  EXPECT_GT(dust.HorizonColor.r, dust.HorizonColor.b);  // a dusty, warm horizon
  // Equal colours let distant objects fade into the horizon without a visible edge.
  EXPECT_EQ(fog.FogColor, fog.HorizonColor);
}

TEST(SkyModel, BadInputsGiveASafeSky) {
  SkyInputs in;
  in.Hour = std::nanf("");
  in.Day = 40;
  in.Month = 15;
  in.ViewDistance = -5;
  SkyState s = SkyModel::Compute(in, {});
  EXPECT_GT(s.SunElevation, 40);  // taken as noon
  // The negative view distance is replaced: 2500 is the same fog end as in the clear sky above.
  EXPECT_NEAR(s.FogEnd, 2500, 1e-3f);
  EXPECT_TRUE(std::isfinite(s.LightIntensity));
}

}  // namespace
