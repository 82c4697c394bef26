#pragma once

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/Button.h"

class GemPurchaseButton;

// The gem shop (The::Shop): an overlay on the top canvas selling the store's gem and cash packs.
// Any screen opens it with the packs it needs and, when the player lacks a known amount, that
// amount, so the first pack covering it pulses. While it is open the purchase spinner and the
// currency bar draw over it.
class UIGemShop : public eng::Behaviour {
  ENG_OBJECT(UIGemShop, eng::Behaviour)

 public:
  enum class ShopOptions : int32_t { Gems = 0, Cash = 1, Both = 2 };

  // The two pack panels: each holds its four buttons under its first child, and a child "Close".
  eng::Ref<eng::GameObject> gems;
  eng::Ref<eng::GameObject> cash;
  // Shown only when both panels are.
  eng::Ref<eng::Button> exit;
  bool _hideCurrencies = false;
  // Working flag of the suggestion.
  bool _enough = false;
  // The full shop hid the gameplay screen.
  bool _exitingShop = false;
  // Run once when the shop closes.
  std::function<void()> onHide;

  // Opens the shop on `options`' panels. With `shopInitialized` false (a screen that lacks
  // `difference` of a currency) the first pack covering the difference pulses, or the largest
  // when none does; with true (the gameplay screen's shop button) nothing pulses and the
  // currency counters hide again when the shop closes.
  void ShowItems(ShopOptions options, int difference, bool shopInitialized);
  // The close and exit buttons.
  void OnExit();
  // Replaces any earlier close action.
  void SetOnHide(std::function<void()> action);

  static void Reflect(eng::TypeBuilder<UIGemShop>& t) {
    t.Field("gems", &UIGemShop::gems)
        .Field("cash", &UIGemShop::cash)
        .Field("exit", &UIGemShop::exit)
        .Method("OnExit", &UIGemShop::OnExit);
  }

 protected:
  void OnEnable() override;

 private:
  // Every pack button of a panel, in sibling order.
  static std::vector<GemPurchaseButton*> Buttons(eng::GameObject* panel);
  void Suggest(eng::GameObject* panel, int difference);
  // The objectives panel and the gameplay screen's canvas group, which the full shop covers.
  static void ShowGameplayScreen(bool show);
  // The purchase spinner and the currency bar's header, drawn over the shop while it is open.
  std::vector<eng::GameObject*> Overlays() const;

  // Where each overlay was under the interface root.
  std::vector<std::pair<eng::Ref<eng::GameObject>, int>> moved_;
};
