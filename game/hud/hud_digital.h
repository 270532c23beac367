#pragma once
// A number display of six digit pictures, units first: imgNumero (units), imgDezena (tens),
// imgCentena (hundreds), imgMilhar (thousands), imgDezenaMilhar (ten-thousands), imgNegativo (a
// sixth place). Numbers below 100 are padded with zeros to three places (7 shows 007); a
// negative number shows the minus sign just left of its first digit and is not padded. Places
// beyond the number are hidden.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine::ui {
class Image;
}

namespace game {

class HUDDigital final : public engine::Component {
  RC_COMPONENT(HUDDigital)
 public:
  static constexpr int kPlaces = 6;

  engine::Ref<engine::ui::Image> imgNumero, imgDezena, imgCentena, imgMilhar, imgDezenaMilhar,
      imgNegativo;
  std::vector<engine::Ref<engine::ui::Image>> digitals;  // the six, built when it starts
  std::vector<std::string> numbers;                      // pictures of the digits 0 to 9
  std::string negative;                                  // picture of the minus sign

  void setNumber(int number);

  // What each place shows for a number, units first: '0'..'9', '-', or ' ' for hidden.
  static std::string Places(int number);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;

 private:
  void BuildPlaces();
};

}  // namespace game
