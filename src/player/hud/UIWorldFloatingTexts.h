#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Color.h"
#include "math/Vector3.h"
#include "tween/Easing.h"

namespace eng {
class Camera;
}  // namespace eng

// A pool of floating texts under the world canvas (The::WorldTexts, The::DamageTexts). Its
// first child is the text template; when created it copies it maxTexts times, so the pool holds
// maxTexts + 1 texts and never makes another. Texts are reused in turn, the one shown longest ago
// first, so a new text takes over one still in flight when all are busy.
class UIWorldFloatingTexts : public eng::Behaviour {
  ENG_OBJECT(UIWorldFloatingTexts, eng::Behaviour)

 public:
  int maxTexts = 3;

  // Rises `text` from `position`, facing the main camera: see UIFloatingTextWorld::Display.
  void ShowText(const std::string& text, const eng::Vector3& position, const eng::Color& color,
                float time, float delay, eng::Ease easing);

  static void Reflect(eng::TypeBuilder<UIWorldFloatingTexts>& t) {
    t.Field("maxTexts", &UIWorldFloatingTexts::maxTexts);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Ref<eng::Camera> _cam;
};
