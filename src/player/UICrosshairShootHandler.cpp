/*
 * Creates the first-person hands once and ties the hands camera to this component's enabled state.
 * Disabling turns only that camera off, so the hands are kept and reused at the next enabling.
 * They hang under the main camera rather than under this object, so OnDestroy has to destroy them
 * itself.
 */
#include "player/UICrosshairShootHandler.h"

#include "camera/Camera.h"
#include "core/util/TransformExtensions.h"
#include "core/util/Utilities.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "player/FirstPersonHands.h"

ENG_REGISTER(UICrosshairShootHandler)

FirstPersonHands* UICrosshairShootHandler::Hands() const {
  return _hands.Get();
}

void UICrosshairShootHandler::OnEnable() {
  // _cam marks that a main camera was found, not that hands exist: a missing hands camera or mount
  // is not tried again while that camera lives, a missing main camera is.
  if (!_cam) MakeHands();
  if (eng::GameObject* handsCam = _handsCam.Get()) handsCam->SetActive(true);
}

void UICrosshairShootHandler::OnDisable() {
  if (eng::GameObject* handsCam = _handsCam.Get()) handsCam->SetActive(false);
}

void UICrosshairShootHandler::OnDestroy() {
  if (FirstPersonHands* made = _hands.Get()) eng::Destroy(made->GetGameObject());
}

void UICrosshairShootHandler::MakeHands() {
  eng::Camera* main = eng::Camera::Main();
  if (main == nullptr) {
    eng::Log::Warning("Crosshair hands: no main camera");
    return;
  }
  _cam = main->GetGameObject();
  eng::Transform* handsCam = main->GetTransform()->Find(kHandsCamera);
  if (handsCam == nullptr) {
    eng::Log::Warning("Crosshair hands: the main camera has no \"{}\"; no hands", kHandsCamera);
    return;
  }
  // Stored before the mount is checked, so the camera is switched on and off even when no hands
  // get made.
  _handsCam = handsCam->GetGameObject();
  eng::Transform* spot = handsCam->Find(kHandsSpot);
  if (spot == nullptr) {
    eng::Log::Warning("Crosshair hands: \"{}\" has no \"{}\"; no hands", kHandsCamera, kHandsSpot);
    return;
  }
  TransformExtensions::DestroyAllChildren(spot);
  // A crosshair may come without hands.
  if (hands.Get() == nullptr) return;
  eng::GameObject* made =
      Utilities::CreateObject(hands.Get(), spot, false, FirstPersonHands::kHandsLayer);
  _hands = made != nullptr ? made->GetComponent<FirstPersonHands>() : nullptr;
  if (!_hands) eng::Log::Warning("Crosshair hands: {} made no hands", hands.Path());
}
