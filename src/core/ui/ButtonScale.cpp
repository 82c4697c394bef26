/*
 * Scales the content on a press and restores it on release; start_scale carries the size from one
 * to the other, so OnHold has to come first.
 */
#include "core/ui/ButtonScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Button.h"

ENG_REGISTER(ButtonScale)

using namespace eng;

Transform& ButtonScale::Content() const {
  Transform* content = content_sprite.Get();
  return content != nullptr ? *content : *GetTransform();
}

void ButtonScale::OnPointerDown(const PointerEventData&) {
  OnHold();
}

void ButtonScale::OnPointerUp(const PointerEventData&) {
  OnRelease();
}

void ButtonScale::OnHold() {
  Transform& content = Content();
  // Stored even when the button cannot be worked, because the release writes it back regardless.
  start_scale = content.LocalScale();
  const Button* button = GetComponent<Button>();
  if (button != nullptr && button->Enabled() && button->IsInteractable())
    content.SetLocalScale(start_scale * scaleTo);
}

void ButtonScale::OnRelease() {
  Content().SetLocalScale(start_scale);
}
