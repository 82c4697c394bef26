/*
 * Opens and closes the currency shop over the screen that asked for it. ShowItems activates the
 * object, which lifts the spinner and the currency bar to the shop's own parent, then shows the
 * wanted panels and may mark a pack to suggest. OnExit hands the overlays back to the interface
 * root, runs the one-shot close action and clears the suggestions. The flags _hideCurrencies and
 * _exitingShop carry what the opening call decided over to the closing one.
 */
#include "meta/UIGemShop.h"

#include <algorithm>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UIHeader.h"
#include "core/util/Utilities.h"
#include "engine/Transform.h"
#include "meta/GemPurchaseButton.h"
#include "monetization/PurchasesLoadingController.h"
#include "monetization/TelvKit.h"
#include "ui/CanvasGroup.h"

ENG_REGISTER(UIGemShop)

using namespace eng;
using Types = UICurrencies::Types;

namespace {

bool SuggestsPurchases() {
  return TelvKit::gameConfig().ui_show_suggested_purchases == 1;
}

void SetCloseActive(GameObject* panel, bool active) {
  if (panel == nullptr) return;
  if (Transform* close = panel->GetTransform()->Find("Close"))
    close->GetGameObject()->SetActive(active);
}

}  // namespace

void UIGemShop::OnEnable() {
  Sounds::Play(&Sounds::shopOpen);
  if (Camera* uiCamera = The::UICamera.Get()) {
    if (Transform* first = uiCamera->GetTransform()->GetChild(0))
      first->GetGameObject()->SetActive(true);
  }
  Transform* parent = GetTransform()->Parent();
  if (parent == nullptr) return;
  moved_.clear();
  for (GameObject* overlay : Overlays()) {
    // The sibling index is read before SetParent, which would change it. The pair holds a Ref, so
    // OnExit can skip an overlay that was destroyed in the meantime.
    moved_.emplace_back(overlay, overlay->GetTransform()->GetSiblingIndex());
    overlay->GetTransform()->SetParent(parent, false);
    Utilities::SetLayer(overlay, "TopUI");
  }
}

void UIGemShop::ShowItems(ShopOptions options, int difference, bool shopInitialized) {
  GetGameObject()->SetActive(true);
  const bool showGems = options != ShopOptions::Cash;
  const bool showCash = options != ShopOptions::Gems;
  const bool both = options == ShopOptions::Both;
  Utilities::SetActive(gems, showGems);
  Utilities::SetActive(cash, showCash);
  // A single panel is closed by its own "Close" child. When both are up the shared exit button
  // takes over, so their own are hidden.
  SetCloseActive(gems.Get(), !both);
  SetCloseActive(cash.Get(), !both);
  if (Button* e = exit.Get()) e->GetGameObject()->SetActive(both);

  UICurrencies* bar = The::Currency.Get();
  const bool suggest = !shopInitialized && SuggestsPurchases();
  if (showGems) {
    if (bar != nullptr) bar->SoftActivate({Types::Gems});
    if (suggest) Suggest(gems.Get(), difference);
  }
  if (showCash) {
    if (bar != nullptr) bar->SoftActivate({Types::Cash});
    if (suggest) Suggest(cash.Get(), difference);
  }
  if (both) {
    if (bar != nullptr) bar->SoftActivate({Types::Cash, Types::Gems});
    ShowGameplayScreen(false);
    _exitingShop = true;
  }
  _hideCurrencies = shopInitialized;
}

void UIGemShop::OnExit() {
  Sounds::Play(&Sounds::shopClose);
  GetGameObject()->SetActive(false);
  if (UIController* ui = The::UI.Get()) {
    for (const auto& [overlay, index] : moved_) {
      GameObject* o = overlay.Get();
      if (o == nullptr) continue;
      o->GetTransform()->SetParent(ui->GetTransform(), false);
      o->GetTransform()->SetSiblingIndex(index);
      Utilities::SetLayer(o, "UI");
    }
  }
  moved_.clear();
  if (_hideCurrencies) {
    if (UICurrencies* bar = The::Currency.Get()) bar->ActivateCurrencies({});
  }
  // Taken out first: the action may open the shop again with a new one.
  std::function<void()> action = std::move(onHide);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand. Doing so
  // after the call would wipe an action set during it.
  onHide = nullptr;
  if (action) action();
  if (_exitingShop) {
    ShowGameplayScreen(true);
    _exitingShop = false;
  }
  if (SuggestsPurchases()) {
    // Both panels are cleared, whichever was shown, so a mark from this opening does not carry
    // over to the next. Each button is told to check its flag again after the change.
    for (GameObject* panel : {gems.Get(), cash.Get()}) {
      for (GemPurchaseButton* button : Buttons(panel)) {
        button->suggested = false;
        button->SuggestedCheck();
      }
    }
  }
}

void UIGemShop::SetOnHide(std::function<void()> action) {
  onHide = std::move(action);
}

// Children without the component are left out, so the last entry is a real pack, as Suggest needs.
// A missing panel, or one without a first child, gives an empty list.
std::vector<GemPurchaseButton*> UIGemShop::Buttons(GameObject* panel) {
  std::vector<GemPurchaseButton*> buttons;
  if (panel == nullptr) return buttons;
  const Transform* holder = panel->GetTransform()->GetChild(0);
  if (holder == nullptr) return buttons;
  for (const Transform* child : holder->Children()) {
    if (auto* button = child->GetComponent<GemPurchaseButton>()) buttons.push_back(button);
  }
  return buttons;
}

// Relies on the buttons standing from the smallest amount to the largest. With packs of 100, 500
// and 1000, a difference of 300 passes the first and marks 500; _enough then stops 1000 from being
// marked as well. A difference of 2000 passes them all, so the last button, 1000, is marked. An
// empty panel marks nothing.
void UIGemShop::Suggest(GameObject* panel, int difference) {
  _enough = false;
  const std::vector<GemPurchaseButton*> buttons = Buttons(panel);
  for (GemPurchaseButton* button : buttons) {
    if (button->amount >= difference && !_enough) {
      button->suggested = true;
      _enough = true;
    } else if (button == buttons.back() && !_enough) {
      // No pack covers it: the largest comes closest.
      button->suggested = true;
    }
    button->SuggestedCheck();
  }
}

void UIGemShop::ShowGameplayScreen(bool show) {
  const UIController* ui = The::UI.Get();
  if (ui == nullptr) return;
  if (UIPanel* objectives = ui->GetPanel<UIPanel>(UI::Objectives))
    objectives->GetGameObject()->SetActive(show);
  // Only the object holding the canvas group is switched, while the objectives panel above is
  // switched whole. The search includes inactive children, otherwise the group hidden by the first
  // call could not be found to show it again.
  if (UIPanel* gameplay = ui->GetPanel<UIPanel>(UI::Gameplay)) {
    if (CanvasGroup* group = gameplay->GetComponentInChildren<CanvasGroup>(true))
      group->GetGameObject()->SetActive(show);
  }
}

std::vector<GameObject*> UIGemShop::Overlays() const {
  std::vector<GameObject*> overlays;
  const UIController* ui = The::UI.Get();
  if (ui == nullptr) return overlays;
  if (const PurchasesLoadingController* spinner = ui->spinner.Get())
    overlays.push_back(spinner->GetGameObject());
  // The bar's own strip: the counters and their header move together.
  if (const UICurrencies* bar = The::Currency.Get()) {
    const UIHeader* header = bar->GetComponent<UIHeader>();
    overlays.push_back(header != nullptr ? header->GetGameObject() : bar->GetGameObject());
  }
  return overlays;
}
