/*
 * Shows its own object in front of its siblings when a purchase starts and hides it when the
 * purchase ends; the circle turns by one endless tween made in Start.
 */
#include "monetization/PurchasesLoadingController.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(PurchasesLoadingController)

using namespace eng;

void PurchasesLoadingController::Start() {
  Image* circle = progressCircle.Get();
  if (circle == nullptr) return;
  // A relative turn of -360 degrees in 1.2 s is 300 degrees per second; linear easing keeps that
  // speed where the loops join.
  spin_ = TransformTweens::LocalRotate(*circle->GetTransform(), Vector3(0, 0, -360), 1.2f,
                                       RotateMode::Beyond360)
              .SetRelative()
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Incremental);
}

void PurchasesLoadingController::OnPurchaseStarted() {
  GetGameObject()->SetActive(true);
  GetTransform()->SetAsLastSibling();
}

void PurchasesLoadingController::OnPurchaseEnded(bool) {
  GetGameObject()->SetActive(false);
}
