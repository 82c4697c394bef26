#pragma once

#include <string>
#include <string_view>

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UIController.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "input/Touch.h"
#include "monetization/PurchaseFixture.h"
#include "monetization/TelvKit.h"
#include "services/PublisherSdkAds.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

namespace test {

// Names a table's cases by their place in it.
template <class P>
std::string CaseName(const testing::TestParamInfo<P>& info) {
  return "Case" + std::to_string(info.index);
}

// The shipped gameplay scene, with the AWP owned, over publisher services that serve the test's
// remote settings and load an advertisement of every placement 1 s after start-up; each shows for 2
// s and pays.
class MetaScreenFixture : public GameplaySceneFixture {
 protected:
  virtual eng::Json Remote() const { return eng::Json::object(); }

  void StartScene() override {
    UseRemote(Remote());
    GameplaySceneFixture::StartScene();
    Unlock(Gun::Type::AWP);
  }

  // The player owns the gun, with its first attachments, and holds it in its category.
  static void Unlock(Gun::Type gun) {
    Var::save->arsenal.UnlockGun(gun, *The::Resources->GetGunData(gun));
  }

  // Steps until the placement, rewarded or interstitial, has an advertisement.
  void WaitForAd(std::string_view placement) {
    const auto ready = [placement] {
      return TelvKit::isRewardedAvailable(placement) ||
             eng::PublisherSdkAds::IsInterstitialAvailable(placement);
    };
    for (int i = 0; i < 600 && !ready(); ++i)
      StepFrames(1);
    ASSERT_TRUE(ready()) << placement;
  }

  // Taps the button at `path` below the component's object ("" for the object itself).
  static void Tap(const eng::Component& root, std::string_view path) {
    const eng::Transform* at = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
    ASSERT_NE(at, nullptr) << path;
    eng::Button* button = at->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }

  // A finger down and up on the element at `path` below the component's object, through the touch
  // layer, as a person taps: whatever lies on top at that point takes the tap.
  void Touch(const eng::Component& root, std::string_view path) {
    const eng::Transform* at = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
    ASSERT_NE(at, nullptr) << path;
    const auto* rect = at->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    const auto corners = rect->WorldCorners();
    const eng::Vector3 centre = The::UICamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    eng::Touch::SetFinger(0, {centre.x, centre.y});
    StepFrames(1);
    eng::Touch::LiftFinger(0);
    StepFrames(1);
  }

  static bool Shown(const eng::Component& root, std::string_view path) {
    const eng::Transform* at = root.GetTransform()->Find(path);
    return at != nullptr && at->GetGameObject()->ActiveInHierarchy();
  }
};

}  // namespace test
