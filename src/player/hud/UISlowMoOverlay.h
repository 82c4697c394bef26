#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"

namespace eng {
class Image;
}  // namespace eng

// The full-screen tint of slow motion in assault levels, while the remote
// "gameplay_slowdown_timer" turns slow motion on: the slower the time, the stronger, up to 0.1.
class UISlowMoOverlay : public eng::Behaviour {
  ENG_OBJECT(UISlowMoOverlay, eng::Behaviour)

 public:
  // GameEvents::onSlowMo.
  void OnSlowMo(float scale);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<eng::Image> _overlay;
  eng::ScopedConnection slowMo_;
};
