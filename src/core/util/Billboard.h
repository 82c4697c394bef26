#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"

namespace eng {
class Camera;
}

// Turns the object to face a camera at the end of every frame: its forward axis points at the
// camera, with _up as up. The camera is the main one unless the scene sets `cam`.
class Billboard : public eng::Behaviour {
  ENG_OBJECT(Billboard, eng::Behaviour)

 public:
  eng::Ref<eng::Camera> cam;

  void SetReference(const eng::Vector3& up) { _up = up; }

  static void Reflect(eng::TypeBuilder<Billboard>& t) { t.Field("cam", &Billboard::cam); }

 protected:
  void Start() override;
  void OnBeforeRender() override;

 private:
  eng::Vector3 _up = eng::Vector3::up();
};
