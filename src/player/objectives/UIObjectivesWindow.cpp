/*
 * Opens the mission card with current data and closes it through a fade. Show refills the existing
 * child rows from the tracker's starting targets, while Hide fades the canvas group and leaves the
 * real hiding to the fade's completion. _hiding marks that interval, and Restore ends it when the
 * window is shown or enabled again.
 */
#include "player/objectives/UIObjectivesWindow.h"

#include <fmt/format.h>

#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "player/objectives/UIObjectiveElement.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"
#include "ui/CanvasGroup.h"
#include "world/ObjectivesTracker.h"

ENG_REGISTER(UIObjectivesWindow)

void UIObjectivesWindow::OnEnable() {
  // Switched back on by another screen (the gem shop closing) it shows whole.
  Restore();
  gameReady_ = GameEvents::onGameReady.Subscribe(this, &UIObjectivesWindow::OnGameReady);
}

void UIObjectivesWindow::OnDisable() {
  gameReady_.Disconnect();
}

void UIObjectivesWindow::OnGameReady() {
  Hide();
}

void UIObjectivesWindow::Show() {
  UIPanel::Show();
  Restore();
  Sounds::Play(&Sounds::objectives);
  FillRows();
  if (eng::Text* title = objText.Get())
    title->SetText(fmt::format("MISSION {0}", Var::save ? Var::save->level : 0));
}

void UIObjectivesWindow::Restore() {
  _hiding = false;
  if (eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>()) {
    // A fade left running would pull the alpha back towards 0 after it is set to 1.
    eng::Tweens::KillTarget(group);
    group->SetAlpha(1);
  }
}

void UIObjectivesWindow::FillRows() {
  eng::Transform* rows = objectives.Get();
  ObjectivesTracker* tracker = The::Tracker.Get();
  if (rows == nullptr) return;
  int index = 1;
  if (tracker != nullptr) {
    for (const auto& [feature, count] : tracker->GetInitialEnemies()) {
      if (index < rows->ChildCount()) {
        eng::GameObject* row = rows->GetChild(index)->GetGameObject();
        row->SetActive(true);
        if (auto* element = row->GetComponent<UIObjectiveElement>())
          element->SetData(feature, count);
      }
      // Counts features even beyond the last child. With a heading and four rows, two features
      // fill children 1 and 2 and the loop below hides 3 and 4.
      ++index;
    }
  }
  for (int k = index; k < rows->ChildCount(); ++k)
    rows->GetChild(k)->GetGameObject()->SetActive(false);
}

void UIObjectivesWindow::Hide() {
  // A second call during the fade must not restart it.
  if (_hiding || !GetGameObject()->ActiveInHierarchy()) return;
  eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
  if (group == nullptr) {
    UIPanel::Hide();
    return;
  }
  _hiding = true;
  eng::Tweens::KillTarget(group);
  eng::UITweens::Fade(*group, 0, kHideFade)
      .SetUnscaled()
      .OnComplete([self = eng::Ref<UIObjectivesWindow>(this)] {
        UIObjectivesWindow* window = self.Get();
        if (window == nullptr) return;
        window->_hiding = false;
        // The qualified call reaches the base version; the virtual Hide would start another fade.
        window->UIPanel::Hide();
      });
}
