// Sprites for particles, the sun's lens flare and a texture for the world's helipads.
#include <algorithm>
#include <cmath>

#include "tools/asset_baker/pictures.h"

namespace asset_baker {

namespace {
BakedPicture SoftParticle() {
  // A round puff with no hard edge, for smoke, dust and spray; overlapping puffs blend.
  Canvas canvas(64, 64);
  canvas.Paint([](Vec2 p) {
    const double r = std::hypot(p.X - 32.0, p.Y - 32.0) / 31.0;
    const double falloff = std::max(0.0, 1.0 - r * r);
    return Colour{1, 1, 1, falloff * falloff};
  });
  return {"fx/particle.png", canvas.ToPicture()};
}

BakedPicture RainStreak() {
  // A falling drop's streak: bright head at the bottom, a tail fading upward.
  Canvas canvas(16, 128);
  canvas.Paint([](Vec2 p) {
    const double along = p.Y / 128.0;
    const double across = (p.X - 8.0) / 2.2;
    const double head = std::min(1.0, (128.0 - p.Y) / 6.0);
    return Colour{1, 1, 1, along * along * head * std::exp(-across * across)};
  });
  return {"fx/rain_streak.png", canvas.ToPicture(), {0.5, 0.0}};
}

BakedPicture HelipadTexture() {
  // Concrete pad, a yellow-and-black striped border, a white circle and the H.
  const Vec2 c{128, 128};
  Canvas canvas(256, 256);
  canvas.Fill([](Vec2) { return -1.0; }, {0.30, 0.31, 0.33, 1});
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Subtract(sdf::RoundedBox(p, c, {122, 122}, 4),
                             sdf::RoundedBox(p, c, {106, 106}, 2));
      },
      {0.12, 0.12, 0.12, 1});
  canvas.Fill(
      [&](Vec2 p) {
        constexpr double kPeriod = 22.0;
        const double u = (p.X + p.Y) / std::sqrt(2.0);
        const double stripe =
            std::abs(u - kPeriod * std::floor(u / kPeriod) - kPeriod / 2.0) - kPeriod / 4.0;
        const double band = sdf::Subtract(sdf::RoundedBox(p, c, {122, 122}, 4),
                                          sdf::RoundedBox(p, c, {106, 106}, 2));
        return std::max(stripe, band);
      },
      {0.95, 0.78, 0.10, 1});
  canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, 88, 5); }, {0.95, 0.95, 0.95, 1});
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Union(sdf::Union(sdf::RoundedBox(p, {96, 128}, {11, 48}, 2),
                                     sdf::RoundedBox(p, {160, 128}, {11, 48}, 2)),
                          sdf::RoundedBox(p, c, {32, 9}, 1));
      },
      {0.95, 0.95, 0.95, 1});
  return {"world/helipad.png", canvas.ToPicture()};
}
}  // namespace

BakedPicture SunFlare() {
  // The sun seen through a lens: a white-hot core, a warm halo, six thin rays and a faint ring.
  // Colour and alpha both carry the light, so it adds to the sky whichever way it is blended.
  constexpr double kHalf = 128.0;
  Canvas canvas(256, 256);
  canvas.Paint([](Vec2 p) {
    const double dx = p.X - kHalf, dy = p.Y - kHalf;
    const double r = std::hypot(dx, dy) / kHalf;  // 0 centre .. 1 edge
    const double core = std::exp(-r * r / 0.0018);
    const double halo = 0.55 * std::exp(-r / 0.11);
    const double angle = std::atan2(dy, dx);
    const double ray = std::pow(std::abs(std::cos(3.0 * angle)), 60.0) * std::exp(-r / 0.3) * 0.5;
    const double ring = 0.12 * std::exp(-std::pow((r - 0.72) / 0.03, 2.0));
    const double edge = std::clamp((1.0 - r) / 0.08, 0.0, 1.0);  // nothing at the square's edge
    const double light = std::clamp((core + halo + ray + ring) * edge, 0.0, 1.0);
    const double warm = std::clamp(1.0 - core, 0.0, 1.0);  // the core is white, the rest warm
    return Colour{light, light * (1.0 - 0.12 * warm), light * (1.0 - 0.35 * warm), light};
  });
  return {"fx/sun_flare.png", canvas.ToPicture()};
}

std::vector<BakedPicture> MakeEffectPictures() {
  return {SoftParticle(), RainStreak(), HelipadTexture(), SunFlare()};
}

}  // namespace asset_baker
