#pragma once

#include <functional>

#include "core/ui/UI.h"
#include "engine/Behaviour.h"

// Base of every screen: a panel object under the interface root, filed by UIController under its
// `type`. Screens chain through the one-shot close callback: a caller shows a panel and then sets
// its onClose to the next step. Overrides of Show and Hide call the base so that its steps always
// happen.
class UIPanel : public eng::Behaviour {
  ENG_OBJECT(UIPanel, eng::Behaviour)

 public:
  // Run, then cleared, by the next Hide.
  std::function<void()> onClose;
  UI type = UI::Invalid;

  // Activates the panel's object.
  virtual void Show();
  // Runs and clears onClose, then deactivates the object: a screen the callback shows is already
  // active when this one disappears.
  virtual void Hide();

  static void Reflect(eng::TypeBuilder<UIPanel>& t) {
    t.Field("type", &UIPanel::type).Method("Show", &UIPanel::Show).Method("Hide", &UIPanel::Hide);
  }
};
