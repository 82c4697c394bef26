#pragma once

#include <string_view>

#include "core/ui/UIPanel.h"
#include "engine/Ref.h"
#include "ui/Text.h"
#include "world/ObjectivesStatus.h"

// The level-failed screen (UI::LevelFailed): names why the level was lost and offers one way on,
// the same level again after an interstitial when one is due. The saved level is not advanced by a
// loss, so it is the level just lost.
class UILevelFailed : public UIPanel {
  ENG_OBJECT(UILevelFailed, UIPanel)

 public:
  static constexpr const char* kInterstitial = "ad_interstitial_restart_level";

  eng::Ref<eng::Text> reason;

  // The loss's text; empty for a status that is not a loss.
  static std::string_view ReasonText(ObjectivesStatus status);

  void Show() override;
  void SetReason(ObjectivesStatus status);
  // The restart button; only its first tap counts.
  void OnRestart();

  static void Reflect(eng::TypeBuilder<UILevelFailed>& t) {
    t.Field("reason", &UILevelFailed::reason).Method("OnRestart", &UILevelFailed::OnRestart);
  }

 private:
  bool _restarting = false;
};
