#pragma once

#include "engine/Ref.h"
#include "ui/Graphic.h"
#include "ui/IPointerClickHandler.h"
#include "ui/Selectable.h"
#include "ui/WiredEvent.h"

namespace eng {

// An on/off switch flipped by a tap. Its `graphic` (the check mark) is enabled exactly while on.
class Toggle : public Selectable, public IPointerClickHandler {
  ENG_OBJECT(Toggle, Selectable)

 public:
  bool IsOn() const { return isOn_; }
  // A change runs the change event with the new state.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  WiredEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(const PointerEventData& pointer) override;
  void Awake() override;

  static void Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("onValueChanged", &Toggle::onValueChanged_);
  }

 private:
  void ShowState();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  WiredEvent<bool> onValueChanged_;
};

}  // namespace eng
