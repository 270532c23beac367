// The main menu's pictures: coloured cards per mission style and per free-flight helipad, white
// icons for the styles and mission modes (tinted by the menu), state markers, and the Play,
// control and settings buttons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/asset_baker/pictures.h"
#include "tools/asset_baker/synth.h"

namespace asset_baker {
namespace {

using Shape = std::function<double(Vec2)>;
constexpr Colour kWhite{1, 1, 1, 1};

// Splits 0xRRGGBB into channels from 0 to 1: 0xf28c28 gives 242, 140 and 40, each over 255. Bits
// above the low 24 are masked off, so opacity comes from `alpha` alone.
Colour Hex(unsigned rgb, double alpha = 1) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// Blends alpha along with the colour. `t` is not clamped, so a value outside 0 to 1 runs past `a`
// or `b`.
Colour Mix(Colour a, Colour b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t,
          a.A + (b.A - a.A) * t};
}

// Turns a signed distance in pixels, negative inside, into opacity: 1 from half a pixel inside,
// 0.5 on the edge, 0 from half a pixel outside. That one-pixel ramp smooths the card's edge.
double Coverage(double distance) {
  return std::clamp(0.5 - distance, 0.0, 1.0);
}

// A rounded card, lighter at the top, with a thin bright rim.
void PaintCard(Canvas& canvas, Colour base, int width, int height) {
  const Vec2 c{width / 2.0, height / 2.0};
  // One pixel is left free on each side, so the soft edge is not cut off by the canvas border.
  const Vec2 half{width / 2.0 - 1.0, height / 2.0 - 1.0};
  const double radius = 22;
  const Colour top = Mix(base, kWhite, 0.18), bottom = Mix(base, Colour{0, 0, 0, 1}, 0.28);
  // The gradient runs from `top` at Y = 0 to `bottom` at full height. The shape lives in the
  // alpha, which replaces whatever alpha `base` carried.
  canvas.Paint([&](Vec2 p) {
    Colour col = Mix(top, bottom, p.Y / height);
    col.A = Coverage(sdf::RoundedBox(p, c, half, radius));
    return col;
  });
  // The rim is the band where the distance lies between -3 and 0: at -1.5 the result is -1.5, and
  // at both ends it is 0. So it stays within the card's outline.
  canvas.Fill([&](Vec2 p) { return std::abs(sdf::RoundedBox(p, c, half, radius) + 1.5) - 1.5; },
              Colour{1, 1, 1, 0.35});
}

// Sliced, so it fits any button.
BakedPicture Card(const std::string& path, Colour base, int width = 128, int height = 128,
                  int border = 30) {
  // The border has to be wider than the corner, here 22 of radius plus 1 of margin, or stretching
  // would distort the rounding.
  Canvas canvas(width, height);
  PaintCard(canvas, base, width, height);
  return {path, canvas.ToPicture(), {0.5, 0.5}, border};
}

// A free-flight helipad card: the pad's H in a ring on the right of a sky-blue card, the hue
// turning a little from pad to pad.
BakedPicture PadCard(int index) {
  const int width = 256, height = 116;
  // Eight pads make one full turn of the sine: index 0 is an even mix, 2 is wholly the second
  // colour and 6 wholly the first.
  const Colour base =
      Mix(Hex(0x2f8fd0), Hex(0x36b39a), 0.5 + 0.5 * std::sin(index / 8.0 * 2 * kPi));
  Canvas canvas(width, height);
  PaintCard(canvas, base, width, height);
  const Vec2 mark{width - 52.0, height / 2.0};
  canvas.Fill(
      [&](Vec2 p) {
        // The H is two posts 26 apart joined by a crossbar. Box sizes are half extents, so each
        // post is 8 wide and 36 high.
        const double h =
            sdf::Union(sdf::Union(sdf::RoundedBox(p, {mark.X - 13, mark.Y}, {4, 18}, 1),
                                  sdf::RoundedBox(p, {mark.X + 13, mark.Y}, {4, 18}, 1)),
                       sdf::RoundedBox(p, mark, {13, 3.5}, 1));
        return sdf::Union(h, sdf::Ring(p, mark, 34, 3));
      },
      Colour{1, 1, 1, 0.55});
  return {"menu/pad_" + std::to_string(index) + ".png", canvas.ToPicture()};
}

// The mission strip's style button: the style's card with its icon at the top.
BakedPicture StyleButton(const std::string& id, Colour base,
                         const std::function<double(Vec2)>& icon) {
  const int width = 256, height = 224;
  Canvas canvas(width, height);
  PaintCard(canvas, base, width, height);
  // The 100-unit icon grid becomes 110 pixels, centred across the card: it covers 73 to 183 in X
  // and 22 to 132 in Y.
  const double k = 1.1, left = width / 2.0 - 55, top = 22;
  canvas.Fill(
      [&](Vec2 p) {
        // The pixel is mapped back to the icon's grid, and the distance found there is multiplied
        // by `k` to be in pixels again. Without that, the edge's softness would change with the
        // scale.
        return icon({(p.X - left) / k, (p.Y - top) / k}) * k;
      },
      Colour{1, 1, 1, 1});
  return {"menu/stylebtn_" + id + ".png", canvas.ToPicture()};
}

// A white icon on a square canvas; shapes are given on a 100x100 design grid.
BakedPicture Icon(const std::string& path, const Shape& shape, int size = 96) {
  const double k = size / 100.0;
  Canvas canvas(size, size);
  canvas.Fill([&](Vec2 p) { return shape({p.X / k, p.Y / k}) * k; }, kWhite);
  return {path, canvas.ToPicture()};
}

// Ten corners, 36 degrees apart, alternate between the two radii. Y grows downwards, so the start
// at -90 degrees puts the first point at the top: centre (50, 52) and `outer` 42 give (50, 10).
double Star(Vec2 p, Vec2 c, double outer, double inner) {
  Vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    corners[i] = {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
  }
  return sdf::Polygon(p, corners);
}

double CargoBox(Vec2 p) {
  // Taking the absolute distance less 4 turns the solid box into an outline 8 units wide, centred
  // on the box's edge; the strap then fills a bar down its middle.
  const double box = std::abs(sdf::RoundedBox(p, {50, 54}, {34, 30}, 4)) - 4;
  const double strap = sdf::RoundedBox(p, {50, 54}, {4, 30}, 1);
  const double hook = sdf::Ring(p, {50, 16}, 8, 3);
  return sdf::Union(sdf::Union(box, strap), hook);
}

double Target(Vec2 p) {
  return sdf::Union(sdf::Ring(p, {50, 50}, 38, 5), sdf::Circle(p, {50, 50}, 12));
}

double Person(Vec2 p) {
  return sdf::Union(sdf::Circle(p, {50, 26}, 13), sdf::Capsule(p, {50, 56}, {50, 74}, 20));
}

double Crosshair(Vec2 p) {
  double d = sdf::Ring(p, {50, 50}, 30, 4);
  d = sdf::Union(d, sdf::RoundedBox(p, {50, 14}, {3.5, 12}, 1));
  d = sdf::Union(d, sdf::RoundedBox(p, {50, 86}, {3.5, 12}, 1));
  d = sdf::Union(d, sdf::RoundedBox(p, {14, 50}, {12, 3.5}, 1));
  d = sdf::Union(d, sdf::RoundedBox(p, {86, 50}, {12, 3.5}, 1));
  return sdf::Union(d, sdf::Circle(p, {50, 50}, 5));
}

double Camera(Vec2 p) {
  const double body = sdf::RoundedBox(p, {46, 56}, {32, 22}, 6);
  const double lens = sdf::Circle(p, {46, 56}, 12);
  const Vec2 hood[] = {{78, 46}, {96, 36}, {96, 76}, {78, 66}};
  const double top = sdf::RoundedBox(p, {34, 30}, {12, 6}, 2);
  // The lens is a hole through the body. It is cut before the hood and top are added, so the cut
  // touches the body alone.
  return sdf::Union(sdf::Union(sdf::Subtract(body, lens), sdf::Polygon(p, hood)), top);
}

double Car(Vec2 p) {
  const double body = sdf::RoundedBox(p, {50, 60}, {40, 13}, 6);
  const Vec2 roof[] = {{28, 48}, {38, 28}, {66, 28}, {76, 48}};
  const double wheels = sdf::Union(sdf::Circle(p, {28, 74}, 10), sdf::Circle(p, {72, 74}, 10));
  return sdf::Union(sdf::Union(body, sdf::Polygon(p, roof)), wheels);
}

double Lifebuoy(Vec2 p) {
  double ring = sdf::Ring(p, {50, 50}, 30, 11);
  // Four bands across the ring.
  const double bands = sdf::Union(sdf::RoundedBox(p, {50, 50}, {6, 44}, 1),
                                  sdf::RoundedBox(p, {50, 50}, {44, 6}, 1));
  // The bands, less their middle within radius 18, are cut out of the ring, so they show as four
  // gaps and not as solid bars.
  return sdf::Subtract(ring, sdf::Subtract(bands, sdf::Circle(p, {50, 50}, 18)));
}

double Flame(Vec2 p) {
  const Vec2 tip[] = {{50, 8}, {74, 52}, {26, 52}};
  // The triangle's lower corners lie exactly on the circle: at Y = 52, 10 above its centre, a
  // radius of 26 is 24 wide on each side. The two outlines therefore meet without a step.
  const double outer = sdf::Union(sdf::Circle(p, {50, 62}, 26), sdf::Polygon(p, tip));
  const double inner = sdf::Circle(p, {50, 70}, 11);
  return sdf::Subtract(outer, inner);
}

double Chevron(Vec2 p, bool left) {
  // `s` mirrors the shape about X = 50. The arms meet at 64 for a right arrow and at 36 for a left
  // one.
  const double s = left ? -1 : 1;
  return sdf::Union(sdf::Capsule(p, {50 - 14 * s, 24}, {50 + 14 * s, 50}, 8),
                    sdf::Capsule(p, {50 + 14 * s, 50}, {50 - 14 * s, 76}, 8));
}

double Plane(Vec2 p) {
  // A helicopter seen from the side: cabin, boom, rotor.
  const double cabin = sdf::RoundedBox(p, {38, 58}, {22, 15}, 12);
  const double boom = sdf::Capsule(p, {50, 56}, {90, 50}, 4);
  const double fin = sdf::RoundedBox(p, {90, 44}, {4, 10}, 2);
  const double rotor = sdf::RoundedBox(p, {44, 32}, {38, 3}, 2);
  // The mast spans Y 32 to 44, overlapping the rotor above and the cabin's top at 43, so the three
  // join up.
  const double mast = sdf::RoundedBox(p, {40, 38}, {3, 6}, 1);
  const double skid = sdf::RoundedBox(p, {38, 82}, {26, 3}, 2);
  double d = sdf::Union(sdf::Union(cabin, boom), sdf::Union(fin, rotor));
  return sdf::Union(sdf::Union(d, mast), skid);
}

double Gear(Vec2 p) {
  const double dx = p.X - 50, dy = p.Y - 50;
  const double a = std::atan2(dy, dx);
  // Eight teeth as a radius that swings between 34 and 44.
  const double teeth = 39 + 5 * std::clamp(std::cos(a * 8) * 3, -1.0, 1.0);
  const double outer = std::hypot(dx, dy) - teeth;
  return sdf::Subtract(outer, sdf::Circle(p, {50, 50}, 14));
}

double Stick(Vec2 p) {
  const double base = sdf::RoundedBox(p, {50, 80}, {30, 8}, 4);
  const double shaft = sdf::Capsule(p, {50, 76}, {50, 34}, 5);
  const double knob = sdf::Circle(p, {50, 28}, 14);
  return sdf::Union(sdf::Union(base, shaft), knob);
}

double TiltPhone(Vec2 p) {
  // A phone turned 25 degrees, with arrows of the tilt.
  const double a = 25 * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  // The sample point is turned, not the phone, so shapes drawn with `q` appear rotated the
  // opposite way. The middle of the phone's top edge, (50, 18) in `q`, lands near (63.5, 21),
  // leaning right.
  const Vec2 q{(p.X - 50) * ca + (p.Y - 50) * sa + 50, -(p.X - 50) * sa + (p.Y - 50) * ca + 50};
  const double phone = std::abs(sdf::RoundedBox(q, {50, 50}, {18, 32}, 6)) - 4;
  const double screen = sdf::RoundedBox(q, {50, 50}, {10, 22}, 2);
  const double arcs = sdf::Union(sdf::Ring(p, {50, 50}, 44, 3), sdf::Circle(p, {50, 50}, 0));
  // Removes the ring between Y 24 and 76, which leaves one arc above the phone and one below.
  // These use `p`, so they stay upright.
  const double keepArcs = sdf::Subtract(arcs, sdf::RoundedBox(p, {50, 50}, {60, 26}, 0));
  return sdf::Union(sdf::Union(phone, screen), keepArcs);
}

double Lock(Vec2 p) {
  const double body = sdf::RoundedBox(p, {50, 62}, {26, 22}, 5);
  const double shackle =
      sdf::Subtract(sdf::Ring(p, {50, 40}, 17, 5), sdf::RoundedBox(p, {50, 56}, {30, 16}, 0));
  const double hole = sdf::Circle(p, {50, 60}, 6);
  return sdf::Union(sdf::Subtract(body, hole), shackle);
}

double Check(Vec2 p) {
  return sdf::Union(sdf::Capsule(p, {24, 52}, {42, 70}, 8), sdf::Capsule(p, {42, 70}, {76, 32}, 8));
}

double PlayTriangle(Vec2 p) {
  const Vec2 corners[] = {{30, 18}, {82, 50}, {30, 82}};
  // Subtracting 4 grows the triangle by 4 units and rounds its corners: the left side moves from
  // 30 to 26.
  return sdf::Polygon(p, corners) - 4;
}

// A state marker: a coloured disc with a white sign on it.
BakedPicture StateMarker(const std::string& path, Colour disc, const Shape& sign) {
  const int size = 64;
  const double k = size / 100.0;
  Canvas canvas(size, size);
  canvas.Fill([&](Vec2 p) { return sdf::Circle({p.X / k, p.Y / k}, {50, 50}, 47) * k; }, disc);
  canvas.Fill(
      [&](Vec2 p) {
        // Stretching the sample point by 1.4 about the centre shrinks the sign to about 71
        // percent, keeping it within the disc. The distance is divided by 1.4 again to stay in
        // pixels.
        return sign({(p.X / k - 50) * 1.4 + 50, (p.Y / k - 50) * 1.4 + 50}) * k / 1.4;
      },
      kWhite);
  return {path, canvas.ToPicture()};
}

// The chosen mission's frame: a bright outline, sliced.
BakedPicture SelectedFrame() {
  const int size = 96;
  const Vec2 c{size / 2.0, size / 2.0};
  Canvas canvas(size, size);
  canvas.Fill(
      [&](Vec2 p) {
        // Covers distances from -7 to 0, a solid band 7 pixels wide inside the outline.
        return std::abs(sdf::RoundedBox(p, c, {46, 46}, 22) + 3.5) - 3.5;
      },
      Hex(0xffc13b));
  canvas.Fill(
      [&](Vec2 p) {
        // Covers -11 to -7, a faint band that begins where the solid one ends.
        return std::abs(sdf::RoundedBox(p, c, {46, 46}, 22) + 9) - 2;
      },
      Hex(0xffc13b, 0.35));
  return {"menu/selected.png", canvas.ToPicture(), {0.5, 0.5}, 30};
}

BakedPicture Transparent() {
  // Nothing is drawn here, so the pixels are whatever `Picture` starts with.
  return {"menu/none.png", Picture(4, 4)};
}

BakedPicture LockedOverlay() {
  const int size = 96;
  const Vec2 c{size / 2.0, size / 2.0};
  Canvas canvas(size, size);
  // Margin, radius and slice border match those of `Card`, so the film follows a card's corners
  // when both are sliced alike.
  canvas.Fill([&](Vec2 p) { return sdf::RoundedBox(p, c, {47, 47}, 22); }, Hex(0x0a0f16, 0.62));
  return {"menu/locked.png", canvas.ToPicture(), {0.5, 0.5}, 30};
}

BakedPicture PlayButton() {
  BakedPicture card = Card("menu/play.png", Hex(0xf28c28), 128, 128, 34);
  return card;
}

}  // namespace

// The paths are built from ids and indices, so renaming an id or reordering a list changes which
// file holds which picture.
std::vector<BakedPicture> MakeMenuPictures() {
  std::vector<BakedPicture> pictures;
  // Each row yields three pictures: a sliced card, a separate white icon and a button with the
  // icon painted on.
  const struct {
    const char* id;
    unsigned colour;
    Shape icon;
  } styles[] = {
      {"free", 0x3f8fd8,
       [](Vec2 p) {
         return Star(p, {50, 52}, 42, 18);
       }},
      {"army", 0x5d7434, Crosshair},
      {"coastguard", 0xd8443a, Lifebuoy},
      {"transport", 0xd99a2b, CargoBox},
      {"tvnews", 0x8250cc, Camera},
      {"tour", 0x27a883, Target},
      {"freefly", 0x3aa6d8, Plane},
  };
  for (const auto& s : styles) {
    pictures.push_back(Card(std::string("menu/card_") + s.id + ".png", Hex(s.colour)));
    pictures.push_back(Icon(std::string("menu/style_") + s.id + ".png", s.icon, 112));
    pictures.push_back(StyleButton(s.id, Hex(s.colour), s.icon));
  }
  // The count goes with the divisor 8 in `PadCard`, which spreads one colour cycle over the pads.
  for (int i = 0; i < 8; ++i)
    pictures.push_back(PadCard(i));

  // Mode icons, by the menu's icon index.
  const Shape modes[] = {CargoBox,
                         Target,
                         [](Vec2 p) {
                           return Star(p, {50, 52}, 42, 18);
                         },
                         Person,
                         [](Vec2 p) {
                           return sdf::Circle(p, {50, 50}, 30);
                         },
                         Crosshair,
                         Camera,
                         Car,
                         Lifebuoy,
                         Flame};
  // The bound must equal the number of entries in `modes`, and an entry's position is its file
  // number: the star is mode_2.
  for (int i = 0; i < 10; ++i)
    pictures.push_back(Icon("menu/mode_" + std::to_string(i) + ".png", modes[i]));

  pictures.push_back(StateMarker("menu/state_0.png", Hex(0x5a6472), Lock));
  // Adding 4 to X samples further right, which moves the triangle 4 grid units left before the
  // sign is shrunk; its tip goes from 82 to 78.
  pictures.push_back(StateMarker("menu/state_1.png", Hex(0x2d7fd0), [](Vec2 p) {
    return PlayTriangle({p.X + 4, p.Y});
  }));
  pictures.push_back(StateMarker("menu/state_2.png", Hex(0x2fb35a), Check));
  pictures.push_back(SelectedFrame());
  pictures.push_back(Transparent());
  pictures.push_back(LockedOverlay());
  pictures.push_back(PlayButton());
  pictures.push_back(Icon("menu/play_icon.png", PlayTriangle, 64));
  pictures.push_back(Icon("menu/control_stick.png", Stick));
  pictures.push_back(Icon("menu/control_tilt.png", TiltPhone));
  pictures.push_back(Icon("menu/gear.png", Gear));
  pictures.push_back(Icon(
      "menu/arrow_left.png", [](Vec2 p) { return Chevron(p, true); }, 64));
  pictures.push_back(Icon(
      "menu/arrow_right.png", [](Vec2 p) { return Chevron(p, false); }, 64));
  return pictures;
}

}  // namespace asset_baker
