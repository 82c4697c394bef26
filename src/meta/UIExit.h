#pragma once

#include "core/ui/UIPanel.h"

// The quit confirmation (UI::Exit), opened by the back key in the lobby.
class UIExit : public UIPanel {
  ENG_OBJECT(UIExit, UIPanel)

 public:
  // Quits the application; only the first tap counts.
  void OnYes();
  void OnNo();

  static void Reflect(eng::TypeBuilder<UIExit>& t) {
    t.Method("OnYes", &UIExit::OnYes).Method("OnNo", &UIExit::OnNo);
  }

 private:
  bool _quitting = false;
};
