/*
 * Clamps fill amounts set from code, so 1.5 becomes 1 and -0.2 becomes 0.
 */
#include "ui/Image.h"

#include <algorithm>

namespace eng {

ENG_REGISTER(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_).Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace eng
