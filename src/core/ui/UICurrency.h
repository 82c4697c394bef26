#pragma once

#include "core/ui/UICurrencies.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "tween/Tween.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

// One counter of the currency bar: the number and icon of one currency. It shows the saved
// amount whenever it opens, counts up as flying rewards land, and is brought in line with the
// save when the last flock in flight lands.
class UICurrency : public eng::Behaviour {
  ENG_OBJECT(UICurrency, eng::Behaviour)

 public:
  eng::Ref<eng::Text> value;
  eng::Ref<eng::RectTransform> icon;
  // Where icons land; none is the number's position.
  eng::Ref<eng::RectTransform> reference;
  UICurrencies::Types currency = UICurrencies::Types::Cash;

  // true shows the counter (and remembers that a screen did); false hides it unless KeepShowing.
  void Activate(bool active);
  // A phone counter that has been shown once stays while the player has phones.
  bool KeepShowing() const;
  // The saved amount, also kept as the counter's own count.
  int GetAmount();
  // With time > 0, counts from the number shown (0 when it is not a number) to the saved amount
  // over `time` seconds after `delay`; otherwise shows the saved amount at once.
  void UpdateCurrency(float time, float delay);
  // Writes n while the number is shown; with the number hidden, tints the icon white for n > 0
  // and black otherwise.
  void UpdateValueTo(int n);
  void Add(int amount);
  eng::Vector3 GetReferencePos() const;

  int Count() const { return _count; }

  static void Reflect(eng::TypeBuilder<UICurrency>& t) {
    t.Field("value", &UICurrency::value)
        .Field("icon", &UICurrency::icon)
        .Field("reference", &UICurrency::reference)
        .Field("currency", &UICurrency::currency);
  }

 protected:
  void OnEnable() override;

 private:
  int _count = 0;
  eng::Tween _increaseTween;
  bool _wasActive = false;
};
