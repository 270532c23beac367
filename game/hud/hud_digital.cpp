/*
 * Splits an integer into characters, units first, and shows the matching picture in each place.
 * Places does the text work without touching a widget; setNumber looks up the pictures and hides
 * the spare places. The order of digitals ties a character's index to its image, so it must stay
 * units first.
 */
#include "game/hud/hud_digital.h"

#include "engine/ui/image.h"

namespace game {

RC_REGISTER_COMPONENT(HUDDigital);

void HUDDigital::Describe(engine::Fields& f) {
  f.Field("imgNumero", imgNumero);
  f.Field("imgDezena", imgDezena);
  f.Field("imgCentena", imgCentena);
  f.Field("imgMilhar", imgMilhar);
  f.Field("imgDezenaMilhar", imgDezenaMilhar);
  f.Field("imgNegativo", imgNegativo);
  f.Field("digitals", digitals);
  f.Field("numbers", numbers);
  f.Field("negative", negative);
  f.Method("setNumber", &HUDDigital::setNumber);
}

void HUDDigital::Start() {
  BuildPlaces();
}

void HUDDigital::BuildPlaces() {
  digitals = {imgNumero, imgDezena, imgCentena, imgMilhar, imgDezenaMilhar, imgNegativo};
}

std::string HUDDigital::Places(int number) {
  const std::string text = std::to_string(number);
  std::string places(kPlaces, ' ');
  const int length = static_cast<int>(text.size());
  // Reads the text backwards: -12 gives '2', '1', '-' and then three blanks.
  for (int i = 0; i < kPlaces && i < length; ++i)
    places[i] = text[length - 1 - i];
  // Zeros to three places for 0..99.
  if (number >= 0 && number < 100)
    for (int i = length; i < 3; ++i)
      places[i] = '0';
  return places;
}

void HUDDigital::setNumber(int number) {
  // Called before Start by a panel that fills its displays as it sets itself up.
  if (digitals.size() != kPlaces) BuildPlaces();
  const std::string places = Places(number);
  for (int i = 0; i < kPlaces; ++i) {
    engine::ui::Image* image = digitals[i].Get();
    if (!image) continue;
    const char c = places[i];
    if (c == ' ') {
      image->gameObject().SetActive(false);
      continue;
    }
    const auto digit = static_cast<std::size_t>(c - '0');
    // The minus is tested first because '-' less '0' wraps to a huge index; a digit with no
    // picture gets an empty name.
    const std::string picture = c == '-' ? negative : digit < numbers.size() ? numbers[digit] : "";
    image->gameObject().SetActive(true);
    image->SetSprite(picture);
    image->SetNativeSize();
  }
}

}  // namespace game
