#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Color.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "tween/Easing.h"

namespace eng {
class RichText;
}  // namespace eng

// One text of a floating-text pool, with a UIWorldAutoscale on the same object.
class UIFloatingTextWorld : public eng::Behaviour {
  ENG_OBJECT(UIFloatingTextWorld, eng::Behaviour)

 public:
  // Restarts the text at `position`: opaque `color`, scaled to the current scope zoom, rising 0.5
  // in world y over `time` after `delay` with `ease` and then deactivating; it fades out over the
  // second half of the rise. Tweens of an earlier show are killed first.
  void Display(const std::string& text, const eng::Color& color, const eng::Vector3& position,
               const eng::Quaternion& rotation, float time, float delay, eng::Ease ease);

  eng::RichText* Text() const { return _text.Get(); }

 protected:
  void Awake() override;

 private:
  eng::Ref<eng::RichText> _text;
};
