/*
 * Collects the counters once in Awake and afterwards only switches them on and off through
 * UICurrency::Activate, which has the last word on visibility. Timed hides carry this bar as their
 * tween target, which lets ActivateCurrencies cancel them together.
 */
#include "core/ui/UICurrencies.h"

#include <algorithm>

#include "core/The.h"
#include "core/ui/UICurrency.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "tween/Tweens.h"

ENG_REGISTER(UICurrencies)

using namespace eng;

void UICurrencies::Awake() {
  _map.clear();
  // Counters may sit beside the bar, not just below it, so the search starts one level up when
  // there is a parent.
  const Transform* parent = GetTransform()->Parent();
  const std::vector<UICurrency*> counters = parent != nullptr
                                                ? parent->GetComponentsInChildren<UICurrency>(true)
                                                : GetComponentsInChildren<UICurrency>(true);
  for (UICurrency* counter : counters) {
    if (!_map.emplace(counter->currency, counter).second)
      Log::Error("Duplicate currency counter {} on {}: refused",
                 EnumReflection::Name(counter->currency), counter->Name());
  }
  The::Currency = this;
}

UICurrency* UICurrencies::GetCurrency(Types type) const {
  const auto it = _map.find(type);
  return it != _map.end() ? it->second.Get() : nullptr;
}

void UICurrencies::ActivateCurrencies(const std::vector<Types>& types) {
  // Otherwise a timer left by QuickShow could hide a counter that is being asked for now.
  Tweens::KillTarget(this);
  for (const auto& [type, counter] : _map) {
    if (counter) counter->Activate(std::find(types.begin(), types.end(), type) != types.end());
  }
}

void UICurrencies::ShowDefault() {
  ActivateCurrencies({Types::Cash});
}

void UICurrencies::SoftActivate(const std::vector<Types>& types) {
  for (const auto& [type, counter] : _map) {
    if (!counter) continue;
    const bool listed = std::find(types.begin(), types.end(), type) != types.end();
    // With Gems showing and only Keys listed, both get true; a hidden, unlisted counter gets
    // false.
    counter->Activate(listed || counter->GetGameObject()->ActiveSelf());
  }
}

void UICurrencies::QuickShow(Types type, float seconds) {
  UICurrency* counter = GetCurrency(type);
  if (counter == nullptr) return;
  // Read before Activate, which would make it true in every case.
  const bool wasShown = counter->GetGameObject()->ActiveSelf();
  counter->Activate(true);
  // A counter already showing gets no timer: a second call one second into a two-second show does
  // not extend it.
  if (wasShown) return;
  Tweens::DelayedCall(seconds, [hide = Ref<UICurrency>(counter)] {
    if (hide) hide->Activate(false);
  }).SetTarget(this);
}
