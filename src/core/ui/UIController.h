#pragma once

#include <functional>
#include <map>

#include "core/ui/Headers.h"
#include "core/ui/UI.h"
#include "core/ui/UIHeader.h"
#include "core/ui/UIPanel.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/Canvas.h"

class PurchasesLoadingController;

// The registry of the screens on the interface root of the gameplay scene (The::UI): finds every
// panel and header below the root, inactive ones included, by its id, and shows and hides them.
// An id with no panel logs "Missing UI <name>" at error level and does nothing. It also fills
// The::Shop with the gem shop on the top canvas, and shows the purchase spinner (the root's child
// "UI_Purchase_Spinner") while a purchase runs.
class UIController : public eng::Behaviour {
  ENG_OBJECT(UIController, eng::Behaviour)

 public:
  eng::Ref<eng::Canvas> topCanvas;
  std::map<UI, eng::Ref<UIPanel>> panels;
  std::map<Headers, eng::Ref<UIHeader>> headers;
  // Null when the scene has none: purchase events are then ignored.
  eng::Ref<PurchasesLoadingController> spinner;

  // The panel's Show, always.
  void Show(UI id);
  // The panel's Show only while its object is inactive.
  void TryToShow(UI id);
  void Hide(UI id);
  // Shows the panel and returns it so the caller can set its onClose; null for a missing id.
  UIPanel* ShowAndReturn(UI id);
  // Gives the panel `onClose`, the chain's next step, and shows it. With no panel under the id, or
  // a panel that hides itself while it is shown, the step runs at once, so a chain never stalls
  // on a screen the scene lacks or one with nothing to show. Returns the panel or null.
  UIPanel* ShowAndReturn(UI id, std::function<void()> onClose);
  // Shows the panel and returns its object's T, or null.
  template <class T>
  T* ShowAndReturn(UI id) {
    UIPanel* panel = ShowAndReturn(id);
    return panel != nullptr ? panel->GetComponent<T>() : nullptr;
  }
  // The registered panel when it is a T; null for a missing id or another class. Shows nothing.
  template <class T>
  T* GetPanel(UI id) const {
    return dynamic_cast<T*>(Find(id));
  }
  // Null (logged) when the scene has no header under the id.
  UIHeader* GetHeader(Headers id) const;
  // The header moves in front of a screen (to the screen's sibling index + 1), remembering where
  // it was; nothing but the log line without it.
  void BringHeaderInFrontOf(Headers id, const eng::Transform& screen) const;

  // Shows QuitGame; for the scene to bind.
  void OnBack();
  // Files every UIPanel and UIHeader below the root, inactive ones included, in hierarchy order.
  // A second one with an id already filed is refused with an error; the first stays.
  void MapUI();

  // The purchaser's processing events, forwarded to the spinner while enabled.
  void PurchaseStarted();
  void PurchaseEnded(bool success);

  static void Reflect(eng::TypeBuilder<UIController>& t) {
    t.Field("topCanvas", &UIController::topCanvas)
        .Method("OnBack", &UIController::OnBack)
        .Method("MapUI", &UIController::MapUI);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIPanel* Find(UI id) const;
  // Find, logging a missing id.
  UIPanel* Require(UI id) const;

  eng::ScopedConnection purchaseStarted_;
  eng::ScopedConnection purchaseEnded_;
};
