/*
 * Makes the image white and transparent, then runs one endless sequence on it; without an Image
 * nothing starts.
 */
#include "core/ui/Twinkle.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "tween/ColorTweens.h"
#include "tween/Tweens.h"
#include "ui/Image.h"

ENG_REGISTER(Twinkle)

using namespace eng;

void Twinkle::Start() {
  Image* image = GetComponent<Image>();
  if (image == nullptr) return;
  image->SetColor(Color(1, 1, 1, 0));
  twinkle_ = Tweens::NewSequence();
  // The pause belongs to the loop: a draw of 1 s repeats as a 2 s cycle.
  twinkle_.AppendInterval(Random::Range(0.5f, 1.5f))
      .Append(ColorTweens::Fade(*image, 1, 0.5f))
      .Append(ColorTweens::Fade(*image, 0, 0.5f));
  twinkle_.SetLoops(-1, LoopType::Restart).SetTarget(image);
}
