#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

namespace eng {
class Transform;
}

// Press feedback: a pressed button that can be worked shrinks its content by scaleTo, and a
// release puts back the scale it had when pressed.
class ButtonScale : public eng::Behaviour,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler {
  ENG_OBJECT(ButtonScale, eng::Behaviour)

 public:
  float scaleTo = 0.9f;
  // What is scaled; none is the button's own object.
  eng::Ref<eng::Transform> content_sprite;
  eng::Vector3 start_scale = eng::Vector3::one();

  void OnPointerDown(const eng::PointerEventData& pointer) override;
  void OnPointerUp(const eng::PointerEventData& pointer) override;

  virtual void OnHold();
  virtual void OnRelease();

  static void Reflect(eng::TypeBuilder<ButtonScale>& t) {
    t.Field("scaleTo", &ButtonScale::scaleTo).Field("content_sprite", &ButtonScale::content_sprite);
  }

 private:
  eng::Transform& Content() const;
};
