#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class UICurrency;

// The currency bar (The::Currency): one counter per currency, found anywhere under the bar's
// parent, inactive ones included. Screens choose which counters show; flying rewards show theirs
// for a while.
class UICurrencies : public eng::Behaviour {
  ENG_OBJECT(UICurrencies, eng::Behaviour)

 public:
  // The saved amount of each is the save's cash, keys, gems and phones.
  enum class Types : int32_t { Cash = 0, Keys = 1, Gems = 2, Phone = 3 };

  std::map<Types, eng::Ref<UICurrency>> _map;

  // Null when the bar has no counter of that currency.
  UICurrency* GetCurrency(Types type) const;
  // Cancels pending quick-show hides, then shows the listed counters and hides the others (a
  // phone counter may stay, see UICurrency::KeepShowing). An empty list hides every counter.
  void ActivateCurrencies(const std::vector<Types>& types);
  void ShowDefault();
  // Shows the listed counters; the others keep their state.
  void SoftActivate(const std::vector<Types>& types);
  // Shows the counter; one that was hidden hides again after `seconds` of game time unless a
  // screen sets the bar meanwhile.
  void QuickShow(Types type, float seconds);

 protected:
  void Awake() override;
};
