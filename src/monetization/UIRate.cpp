/*
 * Ties the rating panel to the publisher's rate flag and to the store page.
 */
#include "monetization/UIRate.h"

#include <string>

#include "engine/Ref.h"
#include "monetization/TelvKit.h"
#include "services/Device.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIRate)

using namespace eng;

void UIRate::Show() {
  UIPanel::Show();
  TelvKit::showCustomRateAppPopup();
}

void UIRate::OnRate() {
  Device::OpenURL("market://details?id=" + Device::ApplicationIdentifier());
  Tweens::DelayedCall(
      0.5f,
      [self = Ref<UIRate>(this)] {
        // The panel may be gone by the time the delay ends.
        if (self) self->Hide();
      },
      true)
      .SetTarget(this);
}
