/*
 * Shows a popup with a gun's name and a model that keeps turning. Display stores the close
 * callback, wakes the object and starts the turn. Exit hides the object and then hands control
 * back by running the callback once.
 */
#include "meta/UIChestRoomNewGun.h"

#include <utility>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "meta/UIModelFit.h"
#include "player/GunData.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIChestRoomNewGun)

using namespace eng;

namespace {

constexpr float kTurnSeconds = 5;
constexpr float kLargestScale = 2750;
constexpr float kLargestWidth = 0.175f;
constexpr float kLargestHeight = 0.125f;

}  // namespace

void UIChestRoomNewGun::Display(Gun::Type gun, std::function<void()> onClose) {
  _onClose = std::move(onClose);
  GetGameObject()->SetActive(true);
  const GunData* data = The::Resources ? The::Resources->GetGunData(gun) : nullptr;
  if (Text* name = weaponName.Get()) name->SetText(data != nullptr ? data->weaponName : "");
  Transform* spot = weaponSpot.Get();
  if (spot == nullptr) return;
  GameObject* model = UIModelFit::PlaceGun(gun, spot);
  if (model != nullptr) {
    Utilities::SetLayer(model, "TopUI");
    Var::ResizeGameObjectForUI(model, spot->Parent(), 0, kLargestScale, kLargestWidth,
                               kLargestHeight);
  }
  // The turn loops without end, so one left from an earlier Display must go first, or two tweens
  // would drive the same spot.
  Tweens::KillTarget(spot);
  TransformTweens::LocalRotate(*spot, spot->LocalEulerAngles() + Vector3(0, 360, 0), kTurnSeconds,
                               RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetTarget(spot);
}

void UIChestRoomNewGun::Exit() {
  GetGameObject()->SetActive(false);
  // The object is hidden and the member emptied before the call, so the callback may open this
  // popup again and store a new one.
  if (_onClose) std::exchange(_onClose, {})();
}

void UIChestRoomNewGun::Init() {
  Sounds::Play(&Sounds::gunAssembled);
}

bool UIChestRoomNewGun::IsOpen() const {
  return GetGameObject()->ActiveSelf();
}
