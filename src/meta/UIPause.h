#pragma once

#include "core/ui/UIPanel.h"

// The pause screen (UI::Pause): time stands still and the music is muffled exactly while it is
// open; closing gives back the time scale it found (slow motion included). Home leaves the level
// through the fader.
class UIPause : public UIPanel {
  ENG_OBJECT(UIPause, UIPanel)

 public:
  // The resume button.
  void Resume();
  // The home button; only its first tap counts.
  void Home();

  static void Reflect(eng::TypeBuilder<UIPause>& t) {
    t.Method("Resume", &UIPause::Resume).Method("Home", &UIPause::Home);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _leaving = false;
};
