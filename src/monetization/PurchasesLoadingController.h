#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/Text.h"

// The purchase spinner: an overlay over every screen while a purchase runs. The screen framework
// shows and hides it on the purchaser's processing events.
class PurchasesLoadingController : public eng::Behaviour {
  ENG_OBJECT(PurchasesLoadingController, eng::Behaviour)

 public:
  // Turns a full circle every 1.2 s while shown.
  eng::Ref<eng::Image> progressCircle;
  eng::Ref<eng::Text> titleLabel;

  // Shows the overlay above the other screens.
  void OnPurchaseStarted();
  // Hides it, whatever the result.
  void OnPurchaseEnded(bool ok);

  static void Reflect(eng::TypeBuilder<PurchasesLoadingController>& t) {
    t.Field("progressCircle", &PurchasesLoadingController::progressCircle)
        .Field("titleLabel", &PurchasesLoadingController::titleLabel);
  }

 protected:
  void Start() override;

 private:
  eng::Tween spin_;
};
