#pragma once

#include "core/ui/UIPanel.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/Text.h"

// The mission card of the lobby (UI::Objectives): "MISSION <level>" over one row per distinct
// feature of the level's targets, with their counts. Shown when the lobby opens; it does not hold
// the start back, and fades away when closed or when the game starts.
class UIObjectivesWindow : public UIPanel {
  ENG_OBJECT(UIObjectivesWindow, UIPanel)

 public:
  static constexpr float kHideFade = 0.2f;

  // The rows' parent; its first child is the heading, not a row.
  eng::Ref<eng::Transform> objectives;
  eng::Ref<eng::Text> objText;

  void Show() override;
  // Fades out, then hides.
  void Hide() override;

  static void Reflect(eng::TypeBuilder<UIObjectivesWindow>& t) {
    t.Field("objectives", &UIObjectivesWindow::objectives)
        .Field("objText", &UIObjectivesWindow::objText)
        .Method("Hide", &UIObjectivesWindow::Hide);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Opaque, with no fade under way.
  void Restore();
  void FillRows();
  void OnGameReady();

  bool _hiding = false;
  eng::ScopedConnection gameReady_;
};
