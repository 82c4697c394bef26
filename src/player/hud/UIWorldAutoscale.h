#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Connection.h"

enum class Cameras : int32_t;

// Keeps a world-space element readable through the scope: the more the view zooms in, the
// smaller it gets, by the zoom's field of view against a reference one.
class UIWorldAutoscale : public eng::Behaviour {
  ENG_OBJECT(UIWorldAutoscale, eng::Behaviour)

 public:
  float refFov = 60;
  // How much of the zoom shows in the scale: 1 all of it, 2 half.
  float divider = 2;

  // Local scale (refFov - (refFov - fov) / divider) / refFov on all axes, whatever the view.
  void OnFOVChange(float fov, Cameras cam);

  static void Reflect(eng::TypeBuilder<UIWorldAutoscale>& t) {
    t.Field("refFov", &UIWorldAutoscale::refFov)
        .Field("divider", &UIWorldAutoscale::divider)
        .Rule("refFov is above 0", [](const UIWorldAutoscale& a) { return a.refFov > 0; })
        .Rule("divider is not 0", [](const UIWorldAutoscale& a) { return a.divider != 0; });
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::ScopedConnection zoom_;
};
