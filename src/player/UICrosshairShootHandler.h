#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

class FirstPersonHands;

// The first-person hands of a crosshair. The first time it is shown it makes the hands under the
// main camera's hands camera ("60FovCam/1st_Person_Hands", on the hands layer), in place of
// whatever was there; the hands camera then draws exactly while this is shown. The hands go with
// the handler.
class UICrosshairShootHandler : public eng::Behaviour {
  ENG_OBJECT(UICrosshairShootHandler, eng::Behaviour)

 public:
  static constexpr const char* kHandsCamera = "60FovCam";
  static constexpr const char* kHandsSpot = "1st_Person_Hands";

  eng::AssetRef<eng::Template> hands;

  // Null until made, without a template, or when the camera, the hands camera, its mount or the
  // template's hands are missing (each logged).
  FirstPersonHands* Hands() const;

  static void Reflect(eng::TypeBuilder<UICrosshairShootHandler>& t) {
    t.Field("hands", &UICrosshairShootHandler::hands);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MakeHands();

  eng::Ref<eng::GameObject> _cam;
  eng::Ref<eng::GameObject> _handsCam;
  eng::Ref<FirstPersonHands> _hands;
};
