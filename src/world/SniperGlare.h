#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

enum class Cameras : int32_t;

// The glint of an enemy sniper's scope: the big glare shows only while the player looks through
// the third-person camera, where the small one would be lost.
class SniperGlare : public eng::Behaviour {
  ENG_OBJECT(SniperGlare, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> bigGlare;

  static void Reflect(eng::TypeBuilder<SniperGlare>& t) {
    t.Field("bigGlare", &SniperGlare::bigGlare);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnZoomLevels(float fov, Cameras camera);

  eng::Connection _zoomLevels;
};
