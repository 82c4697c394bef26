/*
 * Listens to camera zoom updates while enabled and disconnects when disabled; each update shows or
 * hides the big glare by the camera in use.
 */
#include "world/SniperGlare.h"

#include "player/CinemaCameraController.h"

ENG_REGISTER(SniperGlare)

void SniperGlare::OnEnable() {
  _zoomLevels =
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &SniperGlare::OnZoomLevels);
}

void SniperGlare::OnDisable() {
  _zoomLevels.Disconnect();
}

void SniperGlare::OnZoomLevels(float, Cameras camera) {
  if (eng::GameObject* glare = bigGlare.Get()) glare->SetActive(camera == Cameras::ThirdPerson);
}
