#pragma once

#include "core/ui/UIPanel.h"

// The rate-the-game panel (UI::RateUs), shown once after a won level; its close callback leads on
// to the level-completed screen.
class UIRate : public UIPanel {
  ENG_OBJECT(UIRate, UIPanel)

 public:
  // Shows the panel and confirms the publisher's one-shot rate flag (the game flow asked for it
  // before opening the panel).
  void Show() override;
  // The rate button: opens the game's store page, then hides the panel after 0.5 s of unscaled
  // time.
  void OnRate();

  static void Reflect(eng::TypeBuilder<UIRate>& t) { t.Method("OnRate", &UIRate::OnRate); }
};
