/*
 * Passes button taps to the callbacks, testing each because an empty std::function throws.
 */
#include "meta/UIInventoryTopUI.h"

ENG_REGISTER(UIInventoryTopUI)

void UIInventoryTopUI::OnExit() {
  if (exit) exit();
}

void UIInventoryTopUI::OnLeft() {
  if (skinLeft) skinLeft();
}

void UIInventoryTopUI::OnRight() {
  if (skinRight) skinRight();
}
